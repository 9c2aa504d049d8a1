#pragma once
// Rewards by the share of the level's time left, credited to the save record when a level is won,
// and the unlock of the next level.
namespace PelkoLabs::Tobok::Controllers {

struct GamePlayUI;
struct LevelData;
struct ModeLevels;
struct ObjectiveProgress;
struct OutcomeRules;
struct PlayerSetup;

// Reads the played level, its time left and the reward labels; keeps the last reward computed in
// the outcome record.
class LevelRewards {
 public:
  LevelRewards(ModeLevels& modes, const PlayerSetup& setup, const ObjectiveProgress& progress, OutcomeRules& results,
               const GamePlayUI& ui)
      : modes_(modes), setup_(setup), progress_(progress), results_(results), ui_(ui) {}

  void GiveRewards();
  int CalculateRewardAmount(int index);
  void UpdateLevel();

 private:
  LevelData* ActiveLevel();
  ModeLevels& modes_;
  const PlayerSetup& setup_;
  const ObjectiveProgress& progress_;
  OutcomeRules& results_;
  const GamePlayUI& ui_;
};

}  // namespace PelkoLabs::Tobok::Controllers
