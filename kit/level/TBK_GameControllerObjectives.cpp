// Objectives become current one at a time (instruction line, marker, the briefing before the
// first), and the level countdown ticks once per second of game time.
#include <limits>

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
  const bool survival = gm.CurrentGameMode == GameMode::SurvivalMode;
  // A level stops counting once its objectives are done; survival counts whatever its objectives.
  if (LevelTime > 0 && (gm.Objectives >= 1 || survival)) --LevelTime;
  if (LevelTime < 0) LevelTime = 0;

  minutes = LevelTime / 60;
  seconds = LevelTime % 60;
  currentTime = ClockText(minutes, seconds);
  if (Interface.TimerText) Interface.TimerText->text = currentTime;

  if (LevelTime >= 1 && LevelTime <= 15) {
    if (Interface.TimerText) Interface.TimerText->color = engine::Color{1, 0, 0, 1};
    if (auto* sound = ScreenServices::Sound()) sound->PlaySingleSFX(Generic::SoundType::CountDown);
  }

  // The clock has run out, however it got there (a full time of 0 included).
  if (LevelTime > 0 || outcomeStarted_) return;
  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode:
      if (gm.Objectives > 0) gm.GameLoose(0);
      break;
    case GameMode::SurvivalMode:
      // Surviving to the end of the clock completes an objective, and with it the run.
      if (gm.Objectives > 0) --gm.Objectives;
      CheckLevelStatus(0);
      break;
    case GameMode::SandboxMode:
      break;
  }
}

void TBK_GameController::IncreaseTime() {
  LevelTime = LevelTime > std::numeric_limits<int>::max() - 30 ? std::numeric_limits<int>::max() : LevelTime + 30;
}

bool TBK_GameController::SurvivalClockRanOut() const {
  // A survival level without a clock ends when its objectives are done.
  if (!SurvivalLevel.EnableTimer) return GameManager::Instance().Objectives <= 0;
  return LevelTime <= 0;
}

}  // namespace PelkoLabs::Tobok::Controllers
