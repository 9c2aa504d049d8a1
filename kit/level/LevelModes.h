#pragma once
// The three modes' set-up: level mode with its designed levels, survival mode with its one level,
// sandbox mode with a day clock and a rotation of tasks.
namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController;
struct LevelData;
struct ModeLevels;

class LevelModes {
 public:
  explicit LevelModes(TBK_GameController& gc) : gc_(gc) {}

  // The level the current mode plays: the survival level in survival mode, else the current level
  // (null when the level number has no authored level).
  LevelData* ActiveLevel();
  // The same, from the modes' levels and the current level number alone.
  static LevelData* ActiveLevel(ModeLevels& modes, int currentLevel);

  void SetupCurrentLevel();
  void ActivateCurrentLevel();
  void ActivateSurvivalMode();
  void ActivateSandboxMode();
  void SandboxTimer();
  void ActivateSandboxTask();
  void TaskComplete();

 private:
  static constexpr const char* kSandboxTimerInvoke = "SandboxTimer";
  void PlaceItems(const LevelData& level);
  TBK_GameController& gc_;
};

}  // namespace PelkoLabs::Tobok::Controllers
