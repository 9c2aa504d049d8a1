/*
 * Progress through a level is kept in ObjectiveProgress, while the number of open objectives lives
 * in the GameManager. StartLevel fills both and starts the countdown; ActivateObjective then moves
 * marker and instruction on by one for each objective. GameTimer takes a second off per tick and
 * reports a clock at zero to the GameManager, leaving the outcome itself to be decided elsewhere.
 */
#include "kit/level/LevelObjectives.h"

#include <limits>

#include "engine/core/Component.h"
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/ClockText.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelControls.h"
#include "kit/level/LevelModes.h"
#include "kit/level/LevelRecords.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::GameState;

LevelData* LevelObjectives::ActiveLevel() { return LevelModes::ActiveLevel(modes_, setup_.currentLevel); }

// The timer comes last because it ticks immediately and reads both the open objectives and
// LevelTime. With stale values, a level whose full time is 0 could miss its loss.
void LevelObjectives::StartLevel(const LevelData& level) {
  ObjectiveProgress& p = progress_;
  p.TotalObjectives = p.RemainingObjectives = static_cast<int>(level.Objectives.size());
  p.CompletedObjectives = 0;
  GameManager::Instance().Objectives = p.TotalObjectives;
  p.LevelTime = level.FullTimeSeconds();
  StartLevelTimer(level);
}

// ObjectiveMarkerCount is the number of objectives shown so far and so also the index of the next.
// At 1 of 3, marker 0 is hidden, marker 1 shown, and ObjectiveInstruction raises the count to 2.
void LevelObjectives::ActivateObjective() {
  LevelData* level = ActiveLevel();
  if (!level) return;
  auto& objectives = level->Objectives;
  const int m = progress_.ObjectiveMarkerCount;
  const int count = static_cast<int>(objectives.size());
  if (m > 0 && m <= count) SetShown(objectives[m - 1].ObjectiveMarker, false);
  if (m >= count) return;  // all have been shown: only the last marker goes
  SetShown(objectives[m].ObjectiveMarker, true);
  ObjectiveInstruction();
}

// Each call moves on to the next objective, so it must run once per objective. The briefing
// appears only with the first, as LevelOutcome raises CompletedObjectives before activating
// another.
void LevelObjectives::ObjectiveInstruction() {
  LevelData* level = ActiveLevel();
  ObjectiveProgress& p = progress_;
  if (!level || p.ObjectiveMarkerCount >= static_cast<int>(level->Objectives.size())) return;
  if (ui_.ObjectiveText) ui_.ObjectiveText->text = level->Objectives[p.ObjectiveMarkerCount].Instruction;
  ++p.ObjectiveMarkerCount;
  if (p.CompletedObjectives == 0 && modes_.EnableBriefing) controls_.ShowBriefing(level->LevelBrief);
}

void LevelObjectives::StartLevelTimer(const LevelData& level) {
  if (!level.EnableTimer) {
    SetShown(ui_.GameTimer, false);
    return;
  }
  SetShown(ui_.GameTimer, true);
  ObjectiveProgress& p = progress_;
  p.minutes = level.Minutes;
  p.seconds = level.Seconds;
  p.currentTime = ClockText(p.minutes, p.seconds);
  if (ui_.TimerText) ui_.TimerText->text = p.currentTime;
  // Unless the game is paused or lost, this call already takes off a second: a LevelTime of 60
  // with objectives open becomes 59 before the first invoke.
  GameTimer();
  host_.InvokeRepeating([this] { GameTimer(); }, 1.0f, 1.0f, kLevelTimerInvoke);
}

void LevelObjectives::GameTimer() {
  auto& gm = GameManager::Instance();
  if (gm.CurrentGameState == GameState::GamePaused || gm.CurrentGameState == GameState::GameLoose) return;
  ObjectiveProgress& p = progress_;
  const bool survival = gm.CurrentGameMode == GameMode::SurvivalMode;
  // A level stops counting once its objectives are done; survival counts whatever its objectives.
  if (p.LevelTime > 0 && (gm.Objectives >= 1 || survival)) --p.LevelTime;
  // Clamping keeps the division below from producing negative minutes or seconds. A LevelTime of
  // 75 gives 1 and 15.
  if (p.LevelTime < 0) p.LevelTime = 0;

  p.minutes = p.LevelTime / 60;
  p.seconds = p.LevelTime % 60;
  p.currentTime = ClockText(p.minutes, p.seconds);
  const auto& timerText = ui_.TimerText;
  if (timerText) timerText->text = p.currentTime;

  // The warning sound repeats on every tick from 15 down to 1 and is left out at 0.
  if (p.LevelTime >= 1 && p.LevelTime <= 15) {
    if (timerText) timerText->color = engine::Color{1, 0, 0, 1};
    if (auto* sound = ScreenServices::Sound()) sound->PlaySingleSFX(Generic::SoundType::CountDown);
  }

  // The clock has run out, however it got there (a full time of 0 included).
  if (p.LevelTime > 0 || results_.Decided()) return;
  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode:
      // Running out of time loses a level only while objectives are open; with none left there is
      // nothing to report.
      if (gm.Objectives > 0) gm.GameLoose(0);
      break;
    case GameMode::SurvivalMode:
      // Surviving to the end of the clock completes an objective, and with it the run.
      gm.ObjectiveComplete();
      break;
    case GameMode::SandboxMode:
      break;
  }
}

// The limit is tested by subtracting from the maximum, because adding 30 first could overflow a
// signed int, which is undefined. Near the top the time stays at the maximum.
void LevelObjectives::IncreaseTime() {
  int& time = progress_.LevelTime;
  time = time > std::numeric_limits<int>::max() - 30 ? std::numeric_limits<int>::max() : time + 30;
}

// LevelOutcome uses this to tell a finished run from an objective completed early, which is only
// counted.
bool LevelObjectives::SurvivalClockRanOut(const ModeLevels& modes, const ObjectiveProgress& progress) {
  // A survival level without a clock ends when its objectives are done.
  if (!modes.SurvivalLevel.EnableTimer) return GameManager::Instance().Objectives <= 0;
  return progress.LevelTime <= 0;
}

}  // namespace PelkoLabs::Tobok::Controllers
