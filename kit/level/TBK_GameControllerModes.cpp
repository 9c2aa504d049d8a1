// The three modes' set-up: level mode with its designed levels, survival mode with its one level,
// sandbox mode with a day clock and a rotation of tasks.
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "kit/GameManager.h"
#include "kit/level/ClockText.h"
#include "kit/level/TBK_GameController.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::Debug;

// Prepares the level before ActivateCurrentLevel and has to run first: it hides every objective
// marker, and afterwards would hide the one ActivateObjective has just shown. Gaps in the authored
// data are only logged; the level still starts.
void TBK_GameController::SetupCurrentLevel() {
  LevelData* level = ActiveLevel();
  if (!level) return;
  if (level->Objectives.empty()) {
    Debug::LogError("No Objectives have been defined in the inspector !");
  } else {
    for (std::size_t i = 0; i < level->Objectives.size(); ++i) {
      SetShown(level->Objectives[i].ObjectiveMarker, false);
      if (level->Objectives[i].Instruction.empty())
        Debug::LogWarning("Please write insctruction for Level->" + std::to_string(currentLevel) + " Objective->" +
                          std::to_string(i + 1) + " in the inspector !");
    }
  }
  PlaceItems(*level);
  if (level->EnableRewards && level->LevelRewards.empty())
    Debug::LogError("No Rewards have been defined in the inspector !");
}

void TBK_GameController::ActivateCurrentLevel() {
  LevelData* level = ActiveLevel();
  if (!level) return;
  // Keeps the played level's object and destroys the others. For each level, the played one
  // included, the parent of the primary spawn point is destroyed with everything beneath it, so
  // characters must already be placed and nothing needed later may sit under that parent.
  for (std::size_t i = 0; i < Levels.size(); ++i) {
    auto& each = Levels[i];
    if (static_cast<int>(i) == currentLevel - 1)
      SetShown(each.LevelObject, true);
    else if (each.LevelObject)
      engine::Destroy(each.LevelObject.get());
    // Spawning is over: the spawn points go.
    if (each.PrimaryPlayer.SpawnPoint && each.PrimaryPlayer.SpawnPoint->parent())
      engine::Destroy(&each.PrimaryPlayer.SpawnPoint->parent()->gameObject());
  }

  // The counters and LevelTime must be set before StartLevelTimer, which runs a first GameTimer
  // tick at once. That tick reads the manager's Objectives to decide whether to count down and
  // whether an expired clock loses the level.
  TotalObjectives = RemainingObjectives = static_cast<int>(level->Objectives.size());
  CompletedObjectives = 0;
  GameManager::Instance().Objectives = TotalObjectives;
  LevelTime = level->FullTimeSeconds();
  StartLevelTimer(*level);
  // A clock that starts at 0 has already lost the level: nothing more to show.
  if (!level->Objectives.empty() && !outcomeStarted_) ActivateObjective();
}

// Survival has a single level, so the designed levels' objects are destroyed. The objective line
// is hidden through its parent, which takes along whatever else sits under that parent.
void TBK_GameController::ActivateSurvivalMode() {
  EnableReason = false;
  if (Interface.ObjectiveText && Interface.ObjectiveText->transform().parent())
    Interface.ObjectiveText->transform().parent()->gameObject().SetActive(false);

  TotalObjectives = RemainingObjectives = static_cast<int>(SurvivalLevel.Objectives.size());
  CompletedObjectives = 0;
  GameManager::Instance().Objectives = TotalObjectives;
  LevelTime = SurvivalLevel.FullTimeSeconds();
  StartLevelTimer(SurvivalLevel);

  for (auto& level : Levels)
    if (level.LevelObject) engine::Destroy(level.LevelObject.get());
  SetShown(SurvivalLevel.LevelObject, true);
  PlaceItems(SurvivalLevel);

  // The first tick in StartLevelTimer can already end the run when the full time is 0; a briefing
  // would then pause the game over its result.
  if (EnableSurvivalBriefing && !outcomeStarted_) ShowBriefing(SurvivalLevel.LevelBrief);
}

void TBK_GameController::ActivateSandboxMode() {
  if (SandboxLevel.GameplayMinutes > 0.0f) {
    // Game seconds per real second: a day's 86400 s spread over GameplayMinutes * 60 s, which
    // reduces to 1440 / GameplayMinutes. With 4 minutes each tick adds 360 s, and 240 ticks make a
    // day.
    SandboxLevel.secondsPerSecond = 1440.0 / SandboxLevel.GameplayMinutes;
  } else {
    // A day of no length has no clock; it stands still rather than divide by zero.
    Debug::LogError("GameplayMinutes of the sandbox must be above 0 !");
    SandboxLevel.secondsPerSecond = 0.0;
  }
  SetShown(Interface.GameTimer, true);
  // Called once directly so the clock has text at once; the repeating call first fires a second
  // later. At 360 s per tick the first text therefore stands for 0 hours 6 minutes.
  SandboxTimer();
  InvokeRepeating([this] { SandboxTimer(); }, 1.0f, 1.0f, kSandboxTimerInvoke);
  ActivateSandboxTask();
}

void TBK_GameController::SandboxTimer() {
  auto& s = SandboxLevel;
  s.totalGameSeconds += s.secondsPerSecond;
  // Each field holds the whole elapsed time in its own unit, not a remainder. A month counts as 30
  // days and a year as 12 such months.
  s.seconds = s.totalGameSeconds;
  s.minutes = s.totalGameSeconds / 60.0;
  s.hours = s.minutes / 60.0;
  s.days = s.hours / 24.0;
  s.months = s.days / 30.0;
  s.years = s.months / 12.0;
  // Only the text wraps round: after 90000 s, hours is 25 and minutes 1500, which show as hour 1,
  // minute 0.
  s.GameTime = ClockText(static_cast<std::int64_t>(s.hours) % 24, static_cast<std::int64_t>(s.minutes) % 60);
  if (Interface.TimerText) Interface.TimerText->text = s.GameTime;
}

// Picks the next task, shows it alone and briefs it. The choice lives in the game manager as a
// 1-based number, so the index into TaskData is one less.
void TBK_GameController::ActivateSandboxTask() {
  auto& gm = GameManager::Instance();
  const int count = static_cast<int>(SandboxLevel.TaskData.size());
  if (count == 0) {
    Debug::LogError("No sandbox tasks have been defined in the inspector !");
    return;
  }
  // The draw must stay within 1 to count, so this relies on Range leaving out its upper end. In
  // sequence, three tasks run 1, 2, 3 and back to 1; a number that is negative or beyond the list
  // also restarts at 1.
  if (SandboxLevel.TaskSequence == Sequences::Random)
    gm.SandboxLevel = engine::Random::Range(1, count + 1);
  else
    gm.SandboxLevel = gm.SandboxLevel >= count || gm.SandboxLevel < 0 ? 1 : gm.SandboxLevel + 1;
  currentSandboxLevel = gm.SandboxLevel;

  for (auto& task : SandboxLevel.TaskData) SetShown(task.TaskObject, false);
  const Task& current = SandboxLevel.TaskData[currentSandboxLevel - 1];
  SetShown(current.TaskObject, true);
  if (EnableSandboxBriefing) ShowBriefing(current.TaskBrief);
}

void TBK_GameController::TaskComplete() {
  if (GameManager::Instance().CurrentGameMode == Generic::GameMode::SandboxMode) ActivateSandboxTask();
}

// Expects LevelTime and the manager's Objectives to be set already. Without a timer the display is
// hidden and GameTimer is never scheduled.
void TBK_GameController::StartLevelTimer(const LevelData& level) {
  if (!level.EnableTimer) {
    SetShown(Interface.GameTimer, false);
    return;
  }
  SetShown(Interface.GameTimer, true);
  minutes = level.Minutes;
  seconds = level.Seconds;
  // Written before the first tick because GameTimer returns without touching the text while the
  // game is paused. Otherwise the tick rewrites it from LevelTime, so an authored 0 minutes 90
  // seconds turns into 1 minute 29.
  currentTime = ClockText(minutes, seconds);
  if (Interface.TimerText) Interface.TimerText->text = currentTime;
  GameTimer();
  InvokeRepeating([this] { GameTimer(); }, 1.0f, 1.0f, kLevelTimerInvoke);
}

void TBK_GameController::PlaceItems(const LevelData& level) {
  for (const auto& item : level.Items) SetObjectPosition(item.Item.get(), item.SpawnPoint.get());
}

}  // namespace PelkoLabs::Tobok::Controllers
