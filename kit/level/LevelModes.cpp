#include "kit/level/LevelModes.h"

#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "kit/GameManager.h"
#include "kit/level/ClockText.h"
#include "kit/level/TBK_GameController.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::Debug;
using Generic::GameMode;

LevelData* LevelModes::ActiveLevel() { return ActiveLevel(gc_.Modes, gc_.Setup.currentLevel); }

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
      SetShown(level->Objectives[i].ObjectiveMarker, false);
      if (level->Objectives[i].Instruction.empty())
        Debug::LogWarning("Please write insctruction for Level->" + std::to_string(gc_.Setup.currentLevel) +
                          " Objective->" + std::to_string(i + 1) + " in the inspector !");
    }
  }
  PlaceItems(*level);
  if (level->EnableRewards && level->LevelRewards.empty())
    Debug::LogError("No Rewards have been defined in the inspector !");
}

namespace {

// Counters and the game manager's open objectives for a level that starts now.
void StartObjectives(ObjectiveProgress& p, const LevelData& level) {
  p.TotalObjectives = p.RemainingObjectives = static_cast<int>(level.Objectives.size());
  p.CompletedObjectives = 0;
  GameManager::Instance().Objectives = p.TotalObjectives;
  p.LevelTime = level.FullTimeSeconds();
}

}  // namespace

void LevelModes::ActivateCurrentLevel() {
  LevelData* level = ActiveLevel();
  if (!level) return;
  auto& levels = gc_.Modes.Levels;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    auto& each = levels[i];
    if (static_cast<int>(i) == gc_.Setup.currentLevel - 1)
      SetShown(each.LevelObject, true);
    else if (each.LevelObject)
      engine::Destroy(each.LevelObject.get());
    // Spawning is over: the spawn points go.
    if (each.PrimaryPlayer.SpawnPoint && each.PrimaryPlayer.SpawnPoint->parent())
      engine::Destroy(&each.PrimaryPlayer.SpawnPoint->parent()->gameObject());
  }

  StartObjectives(gc_.Progress, *level);
  gc_.ObjectivesPart().StartLevelTimer(*level);
  // A clock that starts at 0 has already lost the level: nothing more to show.
  if (!level->Objectives.empty() && !gc_.OutcomePart().started()) gc_.ObjectivesPart().ActivateObjective();
}

void LevelModes::ActivateSurvivalMode() {
  ModeLevels& m = gc_.Modes;
  gc_.Results.EnableReason = false;
  const auto& objectiveText = gc_.Interface.ObjectiveText;
  if (objectiveText && objectiveText->transform().parent())
    objectiveText->transform().parent()->gameObject().SetActive(false);

  StartObjectives(gc_.Progress, m.SurvivalLevel);
  gc_.ObjectivesPart().StartLevelTimer(m.SurvivalLevel);

  for (auto& level : m.Levels)
    if (level.LevelObject) engine::Destroy(level.LevelObject.get());
  SetShown(m.SurvivalLevel.LevelObject, true);
  PlaceItems(m.SurvivalLevel);

  if (m.EnableSurvivalBriefing && !gc_.OutcomePart().started())
    gc_.ControlsPart().ShowBriefing(m.SurvivalLevel.LevelBrief);
}

void LevelModes::ActivateSandboxMode() {
  SandboxData& sandbox = gc_.Modes.SandboxLevel;
  if (sandbox.GameplayMinutes > 0.0f) {
    sandbox.secondsPerSecond = 1440.0 / sandbox.GameplayMinutes;
  } else {
    // A day of no length has no clock; it stands still rather than divide by zero.
    Debug::LogError("GameplayMinutes of the sandbox must be above 0 !");
    sandbox.secondsPerSecond = 0.0;
  }
  SetShown(gc_.Interface.GameTimer, true);
  SandboxTimer();
  gc_.InvokeRepeating([this] { SandboxTimer(); }, 1.0f, 1.0f, kSandboxTimerInvoke);
  ActivateSandboxTask();
}

void LevelModes::SandboxTimer() {
  auto& s = gc_.Modes.SandboxLevel;
  s.totalGameSeconds += s.secondsPerSecond;
  s.seconds = s.totalGameSeconds;
  s.minutes = s.totalGameSeconds / 60.0;
  s.hours = s.minutes / 60.0;
  s.days = s.hours / 24.0;
  s.months = s.days / 30.0;
  s.years = s.months / 12.0;
  s.GameTime = ClockText(static_cast<std::int64_t>(s.hours) % 24, static_cast<std::int64_t>(s.minutes) % 60);
  if (gc_.Interface.TimerText) gc_.Interface.TimerText->text = s.GameTime;
}

void LevelModes::ActivateSandboxTask() {
  auto& gm = GameManager::Instance();
  ModeLevels& m = gc_.Modes;
  const int count = static_cast<int>(m.SandboxLevel.TaskData.size());
  if (count == 0) {
    Debug::LogError("No sandbox tasks have been defined in the inspector !");
    return;
  }
  if (m.SandboxLevel.TaskSequence == Sequences::Random)
    gm.SandboxLevel = engine::Random::Range(1, count + 1);
  else
    gm.SandboxLevel = gm.SandboxLevel >= count || gm.SandboxLevel < 0 ? 1 : gm.SandboxLevel + 1;
  m.currentSandboxLevel = gm.SandboxLevel;

  for (auto& task : m.SandboxLevel.TaskData) SetShown(task.TaskObject, false);
  const Task& current = m.SandboxLevel.TaskData[m.currentSandboxLevel - 1];
  SetShown(current.TaskObject, true);
  if (m.EnableSandboxBriefing) gc_.ControlsPart().ShowBriefing(current.TaskBrief);
}

void LevelModes::TaskComplete() {
  if (GameManager::Instance().CurrentGameMode == GameMode::SandboxMode) ActivateSandboxTask();
}

void LevelModes::PlaceItems(const LevelData& level) {
  for (const auto& item : level.Items) LevelPlayers::SetObjectPosition(item.Item.get(), item.SpawnPoint.get());
}

}  // namespace PelkoLabs::Tobok::Controllers
