#pragma once
// Runs one gameplay scene. Lives on the scene object tagged "GameController"; the game manager
// forwards objective completions, losses, sandbox tasks and player switches to it, and the scene's
// buttons call its controls. It owns the scene's data (grouped into records by the part that works
// on it) and the parts that do the work: set-up and players, modes, objectives and the level timer,
// outcome, rewards, in-level controls and the ways out of the scene.
#include "engine/core/Task.h"
#include "kit/LevelController.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelControls.h"
#include "kit/level/LevelExits.h"
#include "kit/level/LevelModes.h"
#include "kit/level/LevelObjectives.h"
#include "kit/level/LevelOutcome.h"
#include "kit/level/LevelPlayers.h"
#include "kit/level/LevelRecords.h"
#include "kit/level/LevelRewards.h"
#include "kit/level/LevelTypes.h"

namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController : public LevelController {
 public:
  static constexpr const char* kTag = "GameController";
  using Outcome = Controllers::Outcome;

  SceneExits Exits;
  PlayerSetup Setup;
  ModeLevels Modes;
  ObjectiveProgress Progress;
  OutcomeRules Results;
  GamePlayUI Interface;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Runs once the game manager has the save record: set-up, the mode's start, the start report.
  void InitializeController();

  // ---- asked by the game manager
  void CheckLevelStatus(int ReasonIndex) override { outcome_.CheckLevelStatus(ReasonIndex); }
  void DayComplete() override { outcome_.DayComplete(); }
  void TaskComplete() override { modes_.TaskComplete(); }
  void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) override {
    players_.SwitchPlayer(PlayerIndex, DisableCurrentPlayer);
  }

  // ---- offered to the gameplay controls
  void PauseGame() { controls_.PauseGame(); }
  void ResumeGame() { controls_.ResumeGame(); }
  void HideLevelBrief() { controls_.HideLevelBrief(); }
  void OpenSettings() { controls_.OpenSettings(); }
  void IncreaseTime() { objectives_.IncreaseTime(); }
  void DeactivatePlayer(int PlayerIndex, bool isActive) { players_.DeactivatePlayer(PlayerIndex, isActive); }
  void LoadCurrentLevel() { exits_.LoadCurrentLevel(); }
  void LoadNextLevel() { exits_.LoadNextLevel(); }
  void LoadPreviousLevel() { exits_.LoadPreviousLevel(); }

  // ---- read by observers (the autoplay bot, the scene's checks)
  Outcome outcome() const { return outcome_.outcome(); }
  static const char* ToString(Outcome outcome) { return LevelOutcome::ToString(outcome); }
  LevelData* ActiveLevel() { return modes_.ActiveLevel(); }

  // ---- for tests that compute a reward directly
  LevelRewards& RewardsPart() { return rewards_; }

 private:
  // Each part gets only the records it works on and the parts it calls; a part is declared after
  // those it calls, and the controller is the component whose coroutines and invokes run the level.
  LevelPlayers players_{Setup, Modes, Exits, Interface};
  LevelControls controls_{Interface};
  LevelRewards rewards_{Modes, Setup, Progress, Results, Interface};
  LevelObjectives objectives_{Modes, Setup, Progress, Results, Interface, controls_, *this};
  LevelOutcome outcome_{Modes, Setup, Progress, Results, Interface, objectives_, rewards_, *this};
  LevelModes modes_{Modes, Setup, Results, Interface, objectives_, controls_, *this};
  LevelExits exits_{Exits, Setup, *this};
  bool waitingForInitialization_ = false;
};

}  // namespace PelkoLabs::Tobok::Controllers
