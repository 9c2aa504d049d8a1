#pragma once
// The three modes' set-up: level mode with its designed levels, survival mode with its one level,
// sandbox mode with a day clock and a rotation of tasks.
namespace engine {
class Component;
}

namespace PelkoLabs::Tobok::Controllers {

class LevelControls;
class LevelObjectives;
struct GamePlayUI;
struct LevelData;
struct ModeLevels;
struct OutcomeRules;
struct PlayerSetup;

// Works on the modes' levels; reads the level number and the panels; starts the level through the
// objectives and shows briefings through the controls. Survival gives no game-over reason (the
// outcome record). `host` runs the sandbox clock's invoke.
class LevelModes {
 public:
  LevelModes(ModeLevels& modes, const PlayerSetup& setup, OutcomeRules& results, const GamePlayUI& ui,
             LevelObjectives& objectives, LevelControls& controls, engine::Component& host)
      : modes_(modes),
        setup_(setup),
        results_(results),
        ui_(ui),
        objectives_(objectives),
        controls_(controls),
        host_(host) {}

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
  ModeLevels& modes_;
  const PlayerSetup& setup_;
  OutcomeRules& results_;
  const GamePlayUI& ui_;
  LevelObjectives& objectives_;
  LevelControls& controls_;
  engine::Component& host_;
};

}  // namespace PelkoLabs::Tobok::Controllers
