/*
 * Each mode is set up from its authored data: items are placed, unused level objects destroyed,
 * counters and clock started through LevelObjectives, and briefings shown through LevelControls.
 * ActiveLevel decides which LevelData the mode plays, and the objectives, outcome and player code
 * share that choice. Players must be spawned before ActivateCurrentLevel runs, since it destroys
 * the spawn points. Sandbox mode stands apart: it keeps a day clock of its own and moves from task
 * to task.
 */
#include "kit/level/LevelModes.h"

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "kit/GameManager.h"
#include "kit/level/ClockText.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelControls.h"
#include "kit/level/LevelObjectives.h"
#include "kit/level/LevelPlayers.h"
#include "kit/level/LevelRecords.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::Debug;
using Generic::GameMode;

LevelData* LevelModes::ActiveLevel() { return ActiveLevel(modes_, setup_.currentLevel); }

// Level numbers count from 1 and the list from 0, so level 3 is Levels[2], while 0 or a number
// past the end gives null. Sandbox mode also gets a level from the list here. The pointer refers
// into the vector and lasts only until that is resized.
LevelData* LevelModes::ActiveLevel(ModeLevels& m, int current) {
  if (GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode) return &m.SurvivalLevel;
  if (current < 1 || current > static_cast<int>(m.Levels.size())) return nullptr;
  return &m.Levels[current - 1];
}

void LevelModes::SetupCurrentLevel() {
  LevelData* level = ActiveLevel();
  if (!level) return;
  if (level->Objectives.empty()) {
    Debug::LogError("No Objectives have been defined in the inspector !");
  } else {
    for (std::size_t i = 0; i < level->Objectives.size(); ++i) {
      // Markers start hidden because ActivateObjective reveals them one at a time.
      SetShown(level->Objectives[i].ObjectiveMarker, false);
      if (level->Objectives[i].Instruction.empty())
        Debug::LogWarning("Please write insctruction for Level->" + std::to_string(setup_.currentLevel) +
                          " Objective->" + std::to_string(i + 1) + " in the inspector !");
    }
  }
  PlaceItems(*level);
  if (level->EnableRewards && level->LevelRewards.empty())
    Debug::LogError("No Rewards have been defined in the inspector !");
}

void LevelModes::ActivateCurrentLevel() {
  LevelData* level = ActiveLevel();
  if (!level) return;
  auto& levels = modes_.Levels;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    auto& each = levels[i];
    // For level 2 the entry at index 1 is shown and the level objects of the others are destroyed,
    // not just hidden, so changing level means loading the scene again.
    if (static_cast<int>(i) == setup_.currentLevel - 1)
      SetShown(each.LevelObject, true);
    else if (each.LevelObject)
      engine::Destroy(each.LevelObject.get());
    // Spawning is over: the spawn points go.
    if (each.PrimaryPlayer.SpawnPoint && each.PrimaryPlayer.SpawnPoint->parent())
      engine::Destroy(&each.PrimaryPlayer.SpawnPoint->parent()->gameObject());
  }

  // This has to come before ActivateObjective: it resets CompletedObjectives to 0, which the first
  // instruction checks before showing the briefing. It also ticks the clock once, so the level may
  // already be decided when it returns.
  objectives_.StartLevel(*level);
  // A clock that starts at 0 has already lost the level: nothing more to show.
  if (!level->Objectives.empty() && !results_.Decided()) objectives_.ActivateObjective();
}

void LevelModes::ActivateSurvivalMode() {
  ModeLevels& m = modes_;
  // With this off, LevelOutcome skips SetGameOverReason when the run is lost.
  results_.EnableReason = false;
  const auto& objectiveText = ui_.ObjectiveText;
  // The text's parent is switched off, not just the text, because survival never calls
  // ActivateObjective to fill the line.
  if (objectiveText && objectiveText->transform().parent())
    objectiveText->transform().parent()->gameObject().SetActive(false);

  objectives_.StartLevel(m.SurvivalLevel);

  for (auto& level : m.Levels)
    if (level.LevelObject) engine::Destroy(level.LevelObject.get());
  SetShown(m.SurvivalLevel.LevelObject, true);
  PlaceItems(m.SurvivalLevel);

  if (m.EnableSurvivalBriefing && !results_.Decided()) controls_.ShowBriefing(m.SurvivalLevel.LevelBrief);
}

void LevelModes::ActivateSandboxMode() {
  SandboxData& sandbox = modes_.SandboxLevel;
  if (sandbox.GameplayMinutes > 0.0f) {
    // A day has 1440 minutes, so this is the number of game seconds that pass per tick. With
    // GameplayMinutes at 24 it is 60, and 1440 ticks, or 24 minutes, add up to the 86400 seconds
    // of a day.
    sandbox.secondsPerSecond = 1440.0 / sandbox.GameplayMinutes;
  } else {
    // A day of no length has no clock; it stands still rather than divide by zero.
    Debug::LogError("GameplayMinutes of the sandbox must be above 0 !");
    sandbox.secondsPerSecond = 0.0;
  }
  SetShown(ui_.GameTimer, true);
  // The direct call fills in the clock text at once; the repeating invoke first fires a second
  // later.
  SandboxTimer();
  host_.InvokeRepeating([this] { SandboxTimer(); }, 1.0f, 1.0f, kSandboxTimerInvoke);
  ActivateSandboxTask();
}

// Every unit is the whole elapsed time expressed in that unit, not a remainder, with months of 30
// days and years of 12 such months. Only the clock text wraps: 91800 seconds are 25.5 hours and
// 1530 minutes, shown as hour 1, minute 30.
void LevelModes::SandboxTimer() {
  auto& s = modes_.SandboxLevel;
  s.totalGameSeconds += s.secondsPerSecond;
  s.seconds = s.totalGameSeconds;
  s.minutes = s.totalGameSeconds / 60.0;
  s.hours = s.minutes / 60.0;
  s.days = s.hours / 24.0;
  s.months = s.days / 30.0;
  s.years = s.months / 12.0;
  s.GameTime = ClockText(static_cast<std::int64_t>(s.hours) % 24, static_cast<std::int64_t>(s.minutes) % 60);
  if (ui_.TimerText) ui_.TimerText->text = s.GameTime;
}

void LevelModes::ActivateSandboxTask() {
  auto& gm = GameManager::Instance();
  ModeLevels& m = modes_;
  const int count = static_cast<int>(m.SandboxLevel.TaskData.size());
  if (count == 0) {
    Debug::LogError("No sandbox tasks have been defined in the inspector !");
    return;
  }
  // Task numbers count from 1. The index below needs 1 to count, so this relies on Range leaving
  // out its upper bound; the same task can be drawn twice running. In sequence, three tasks go 1,
  // 2, 3 and back to 1, and a stored 0 or negative number starts at 1.
  if (m.SandboxLevel.TaskSequence == Sequences::Random)
    gm.SandboxLevel = engine::Random::Range(1, count + 1);
  else
    gm.SandboxLevel = gm.SandboxLevel >= count || gm.SandboxLevel < 0 ? 1 : gm.SandboxLevel + 1;
  m.currentSandboxLevel = gm.SandboxLevel;

  // All tasks are hidden before the chosen one is shown, so a task that follows itself still ends
  // up visible.
  for (auto& task : m.SandboxLevel.TaskData) SetShown(task.TaskObject, false);
  const Task& current = m.SandboxLevel.TaskData[m.currentSandboxLevel - 1];
  SetShown(current.TaskObject, true);
  if (m.EnableSandboxBriefing) controls_.ShowBriefing(current.TaskBrief);
}

void LevelModes::TaskComplete() {
  if (GameManager::Instance().CurrentGameMode == GameMode::SandboxMode) ActivateSandboxTask();
}

void LevelModes::PlaceItems(const LevelData& level) {
  for (const auto& item : level.Items) LevelPlayers::SetObjectPosition(item.Item.get(), item.SpawnPoint.get());
}

}  // namespace PelkoLabs::Tobok::Controllers
