#pragma once
// Objectives become current one at a time (instruction line, marker, the briefing before the
// first), and the level countdown ticks once per second of game time.
namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController;
struct LevelData;

class LevelObjectives {
 public:
  explicit LevelObjectives(TBK_GameController& gc) : gc_(gc) {}

  void ActivateObjective();
  void ObjectiveInstruction();
  // Shows the level's clock and starts counting it down (hides it for a level without one).
  void StartLevelTimer(const LevelData& level);
  void GameTimer();
  void IncreaseTime();
  // Survival ends on its clock: true once it has run out (or, without a clock, once the objectives are done).
  bool SurvivalClockRanOut() const;

 private:
  static constexpr const char* kLevelTimerInvoke = "GameTimer";
  TBK_GameController& gc_;
};

}  // namespace PelkoLabs::Tobok::Controllers
