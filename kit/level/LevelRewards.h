#pragma once
// Rewards by the share of the level's time left, credited to the save record when a level is won,
// and the unlock of the next level.
namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController;

class LevelRewards {
 public:
  explicit LevelRewards(TBK_GameController& gc) : gc_(gc) {}

  void GiveRewards();
  int CalculateRewardAmount(int index);
  void UpdateLevel();

 private:
  TBK_GameController& gc_;
};

}  // namespace PelkoLabs::Tobok::Controllers
