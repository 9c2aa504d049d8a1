// Objectives become current one at a time (instruction line, marker, the briefing before the
// first), and the level countdown ticks once per second of game time.
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/ClockText.h"
#include "kit/level/TBK_GameController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::GameState;

void TBK_GameController::ActivateObjective() {
  LevelData* level = ActiveLevel();
  if (!level) return;
  auto& objectives = level->Objectives;
  const int m = ObjectiveMarkerCount;
  const int count = static_cast<int>(objectives.size());
  if (m > 0 && m <= count) SetShown(objectives[m - 1].ObjectiveMarker, false);
  if (m >= count) return;  // all have been shown: only the last marker goes
  SetShown(objectives[m].ObjectiveMarker, true);
  ObjectiveInstruction();
}

void TBK_GameController::ObjectiveInstruction() {
  LevelData* level = ActiveLevel();
  if (!level || ObjectiveMarkerCount >= static_cast<int>(level->Objectives.size())) return;
  if (Interface.ObjectiveText) Interface.ObjectiveText->text = level->Objectives[ObjectiveMarkerCount].Instruction;
  ++ObjectiveMarkerCount;
  if (CompletedObjectives == 0 && EnableBriefing) ShowBriefing(level->LevelBrief);
}

void TBK_GameController::GameTimer() {
  auto& gm = GameManager::Instance();
  if (gm.CurrentGameState == GameState::GamePaused || gm.CurrentGameState == GameState::GameLoose) return;
  if (LevelTime >= 0 && gm.Objectives >= 1) --LevelTime;

  minutes = LevelTime / 60;
  seconds = LevelTime % 60;
  currentTime = ClockText(minutes, seconds);
  if (Interface.TimerText) Interface.TimerText->text = currentTime;

  if (LevelTime >= 1 && LevelTime <= 15) {
    if (Interface.TimerText) Interface.TimerText->color = engine::Color{1, 0, 0, 1};
    if (auto* sound = ScreenServices::Sound()) sound->PlaySingleSFX(Generic::SoundType::CountDown);
  }

  if (LevelTime == 0 && gm.Objectives > 0) {
    switch (gm.CurrentGameMode) {
      case GameMode::LevelMode:
        gm.GameLoose(0);
        break;
      case GameMode::SurvivalMode:
        // Surviving to the end of the clock completes an objective.
        if (gm.Objectives > 0) --gm.Objectives;
        CheckLevelStatus(0);
        break;
      case GameMode::SandboxMode:
        break;
    }
  }
}

}  // namespace PelkoLabs::Tobok::Controllers
