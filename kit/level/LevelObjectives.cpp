#include "kit/level/LevelObjectives.h"

#include <limits>

#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/ClockText.h"
#include "kit/level/TBK_GameController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::GameState;

void LevelObjectives::ActivateObjective() {
  LevelData* level = gc_.ActiveLevel();
  if (!level) return;
  auto& objectives = level->Objectives;
  const int m = gc_.Progress.ObjectiveMarkerCount;
  const int count = static_cast<int>(objectives.size());
  if (m > 0 && m <= count) SetShown(objectives[m - 1].ObjectiveMarker, false);
  if (m >= count) return;  // all have been shown: only the last marker goes
  SetShown(objectives[m].ObjectiveMarker, true);
  ObjectiveInstruction();
}

void LevelObjectives::ObjectiveInstruction() {
  LevelData* level = gc_.ActiveLevel();
  ObjectiveProgress& p = gc_.Progress;
  if (!level || p.ObjectiveMarkerCount >= static_cast<int>(level->Objectives.size())) return;
  if (gc_.Interface.ObjectiveText)
    gc_.Interface.ObjectiveText->text = level->Objectives[p.ObjectiveMarkerCount].Instruction;
  ++p.ObjectiveMarkerCount;
  if (p.CompletedObjectives == 0 && gc_.Modes.EnableBriefing) gc_.ControlsPart().ShowBriefing(level->LevelBrief);
}

void LevelObjectives::StartLevelTimer(const LevelData& level) {
  GamePlayUI& ui = gc_.Interface;
  if (!level.EnableTimer) {
    SetShown(ui.GameTimer, false);
    return;
  }
  SetShown(ui.GameTimer, true);
  ObjectiveProgress& p = gc_.Progress;
  p.minutes = level.Minutes;
  p.seconds = level.Seconds;
  p.currentTime = ClockText(p.minutes, p.seconds);
  if (ui.TimerText) ui.TimerText->text = p.currentTime;
  GameTimer();
  gc_.InvokeRepeating([this] { GameTimer(); }, 1.0f, 1.0f, kLevelTimerInvoke);
}

void LevelObjectives::GameTimer() {
  auto& gm = GameManager::Instance();
  if (gm.CurrentGameState == GameState::GamePaused || gm.CurrentGameState == GameState::GameLoose) return;
  ObjectiveProgress& p = gc_.Progress;
  const bool survival = gm.CurrentGameMode == GameMode::SurvivalMode;
  // A level stops counting once its objectives are done; survival counts whatever its objectives.
  if (p.LevelTime > 0 && (gm.Objectives >= 1 || survival)) --p.LevelTime;
  if (p.LevelTime < 0) p.LevelTime = 0;

  p.minutes = p.LevelTime / 60;
  p.seconds = p.LevelTime % 60;
  p.currentTime = ClockText(p.minutes, p.seconds);
  auto& timerText = gc_.Interface.TimerText;
  if (timerText) timerText->text = p.currentTime;

  if (p.LevelTime >= 1 && p.LevelTime <= 15) {
    if (timerText) timerText->color = engine::Color{1, 0, 0, 1};
    if (auto* sound = ScreenServices::Sound()) sound->PlaySingleSFX(Generic::SoundType::CountDown);
  }

  // The clock has run out, however it got there (a full time of 0 included).
  if (p.LevelTime > 0 || gc_.OutcomePart().started()) return;
  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode:
      if (gm.Objectives > 0) gm.GameLoose(0);
      break;
    case GameMode::SurvivalMode:
      // Surviving to the end of the clock completes an objective, and with it the run.
      if (gm.Objectives > 0) --gm.Objectives;
      gc_.OutcomePart().CheckLevelStatus(0);
      break;
    case GameMode::SandboxMode:
      break;
  }
}

void LevelObjectives::IncreaseTime() {
  int& time = gc_.Progress.LevelTime;
  time = time > std::numeric_limits<int>::max() - 30 ? std::numeric_limits<int>::max() : time + 30;
}

bool LevelObjectives::SurvivalClockRanOut() const {
  // A survival level without a clock ends when its objectives are done.
  if (!gc_.Modes.SurvivalLevel.EnableTimer) return GameManager::Instance().Objectives <= 0;
  return gc_.Progress.LevelTime <= 0;
}

}  // namespace PelkoLabs::Tobok::Controllers
