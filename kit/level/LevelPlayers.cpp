/*
 * A gameplay scene is prepared in steps that build on each other: reset the shared state and
 * panels, settle the level and player numbers, switch off all players' controls, then place and
 * activate the chosen player. The results are kept in PlayerSetup and partly copied back to the
 * GameManager for later scenes. Level and player numbers count from 1, while the PlayerIndex
 * stored in spawn data counts from 0, so conversions by one occur throughout.
 */
#include "kit/level/LevelPlayers.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "kit/GameManager.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelModes.h"
#include "kit/level/LevelRecords.h"
#include "kit/settings/TBKSettings.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::Debug;
using Generic::GameMode;
using Generic::Scenes;
using Settings::TBKSettings;

namespace {

// Alpha alone would leave invisible controls that still react. Turning off interactable disables
// them, and turning off blocksRaycasts lets touches reach what lies behind.
void SetControls(const engine::Ref<engine::CanvasGroup>& controls, bool on) {
  if (!controls) return;
  controls->alpha = on ? 1.0f : 0.0f;
  controls->interactable = on;
  controls->blocksRaycasts = on;
}

}  // namespace

void LevelPlayers::InitializeScene() {
  // The time scale is global and may still hold the pause value that an earlier level's outcome
  // sequence set at its end.
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  GameManager::Instance().CurrentGameState = Generic::GameState::None;
  exits_.CurrentScene = Scenes::GamePlay;
  setup_.PlayableLevels = TBKSettings::GetPlayableLevels();
  engine::AudioListener::SetPause(false);
  // The panels are listed by address so that the loop works on the members themselves and copies
  // no references.
  for (auto* panel : {&ui_.PauseScreen, &ui_.LevelBrief, &ui_.LevelFailed, &ui_.LevelComplete, &ui_.GameComplete,
                      &ui_.RewardsPanel, &ui_.GameTimer, &ui_.ReasonPanel})
    SetShown(*panel, false);
}

void LevelPlayers::InitializeLevel() {
  PlayerSetup& s = setup_;
  ModeLevels& m = modes_;
  s.DebugStartPlayer = false;
  // Survival and sandbox also need at least one designed level, since the level and player numbers
  // below are taken from this list. Returning here leaves the numbers as they were.
  if (m.Levels.empty()) {
    Debug::LogError("You have not defined any levels in the editor!");
    return;
  }
  for (auto& level : m.Levels) SetShown(level.LevelObject, false);
  SetShown(m.SurvivalLevel.LevelObject, false);

  auto& gm = GameManager::Instance();
  // A session begun directly in the gameplay scene plays the StartLevel set there; otherwise the
  // number carried by the GameManager counts.
  s.currentLevel = gm.SessionStartScene == Scenes::GamePlay ? s.StartLevel : gm.CurrentLevel;
  const int count = static_cast<int>(m.Levels.size());
  if (s.currentLevel < 1 || s.currentLevel > count) {
    // A level number from outside (a menu, an old save) that this scene does not have: play the
    // nearest one rather than read past the list.
    Debug::LogError("Level->" + std::to_string(s.currentLevel) + " has not been defined in the inspector !");
    // With 10 levels, 0 becomes 1 and 14 becomes 10. The list access below depends on this range.
    s.currentLevel = s.currentLevel < 1 ? 1 : count;
  }
  // A player picked on the selection screen wins over the level's own. Otherwise the authored
  // index is converted, so PlayerIndex 0 becomes player 1; SpawnPlayers checks that the number
  // exists.
  if (gm.SessionStartScene == Scenes::PlayerSelection)
    s.currentPlayer = gm.CurrentPlayer;
  else
    s.currentPlayer = m.Levels[s.currentLevel - 1].PrimaryPlayer.PlayerIndex + 1;

  // The corrected number goes back to the manager because LevelExits::LoadNextLevel counts on from
  // it.
  gm.CurrentLevel = s.currentLevel;
  s.StartLevel = s.currentLevel;
  s.StartPlayer = s.currentPlayer;
}

// Controls go off for everyone, so that the later SwitchPlayer leaves exactly one set active. The
// player objects themselves are hidden only if DeactivateOnStart asks for it.
void LevelPlayers::InitializePlayers() {
  PlayerSetup& s = setup_;
  if (s.Players.empty()) {
    Debug::LogError("No Players have been assigned in the inspector !");
    return;
  }
  for (auto& player : s.Players) {
    if (s.DeactivateOnStart) SetShown(player.PlayerObject, false);
    SetControls(player.PlayerControls, false);
  }
}

// Needs the numbers from InitializeLevel, and must follow InitializePlayers, which would otherwise
// switch the spawned player's controls off again.
void LevelPlayers::SpawnPlayers() {
  PlayerSetup& s = setup_;
  const int n = static_cast<int>(s.Players.size());
  if (n == 0) return;
  if (s.currentPlayer > n || s.currentPlayer < 1) {
    Debug::LogError("Player->" + std::to_string(s.currentPlayer) + " has not been assigned in the inspector !");
    return;
  }
  const GameMode mode = GameManager::Instance().CurrentGameMode;
  const LevelData* primaryLevel = LevelModes::ActiveLevel(modes_, setup_.currentLevel);
  if (!primaryLevel) return;

  const int primaryIndex = primaryLevel->PrimaryPlayer.PlayerIndex;
  // The authored index only tells whether the level has a valid primary player; the one placed is
  // currentPlayer. If player 3 was selected and the level names index 0, Players[2] is put at the
  // primary spawn point.
  if (primaryIndex >= 0 && primaryIndex < n) {
    SetObjectPosition(s.Players[s.currentPlayer - 1].PlayerObject.get(), primaryLevel->PrimaryPlayer.SpawnPoint.get());
    SwitchPlayer(s.currentPlayer, true);
  }

  // The primary step above has already run with the designed level. Here the sandbox's player is
  // moved to the sandbox spawn point, replacing the earlier position if both are the same player.
  // It is only moved, not made the main player.
  if (mode == GameMode::SandboxMode) {
    const PlayerSpawn& sandbox = modes_.SandboxLevel.PrimaryPlayer;
    if (sandbox.PlayerIndex >= 0 && sandbox.PlayerIndex < n)
      SetObjectPosition(s.Players[sandbox.PlayerIndex].PlayerObject.get(), sandbox.SpawnPoint.get());
    else
      Debug::LogError("Player at Index-> " + std::to_string(sandbox.PlayerIndex) +
                      " does not exist in Players array !");
    return;
  }
  if (!primaryLevel->EnableSecondaryPlayers) return;
  if (!primaryLevel->SecondaryPlayers.empty()) {
    PlaceSecondaryPlayers(*primaryLevel);
    return;
  }
  Debug::LogWarning("You have not specified any secondary players for Level->" + std::to_string(s.currentLevel));
}

// Secondary players are positioned but neither shown nor given controls. A bad entry is logged and
// skipped, and the rest are still placed.
void LevelPlayers::PlaceSecondaryPlayers(const LevelData& level) {
  auto& players = setup_.Players;
  const int n = static_cast<int>(players.size());
  for (const auto& spawn : level.SecondaryPlayers) {
    const std::string index = std::to_string(spawn.PlayerIndex);
    if (spawn.PlayerIndex == level.PrimaryPlayer.PlayerIndex)
      Debug::LogError("Secondary player at Index->" + index + " already specified as primary !");
    else if (spawn.PlayerIndex < 0 || spawn.PlayerIndex >= n)
      Debug::LogError("Player at Index->" + index + " has not been assigned in the inspector !");
    else
      SetObjectPosition(players[spawn.PlayerIndex].PlayerObject.get(), spawn.SpawnPoint.get());
  }
}

// PlayerIndex counts from 1 here, unlike the field of that name in the spawn data. With
// DisableCurrentPlayer false the old player stays visible but loses its controls.
void LevelPlayers::SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) {
  PlayerSetup& s = setup_;
  const int n = static_cast<int>(s.Players.size());
  if (PlayerIndex > n || PlayerIndex < 1) {
    Debug::LogError("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
    return;
  }
  // The old player is switched off before the chosen one is shown, so switching to the player
  // already in use leaves it active.
  if (s.MainPlayer && DisableCurrentPlayer) s.MainPlayer->SetActive(false);
  for (auto& player : s.Players) SetControls(player.PlayerControls, false);
  auto& chosen = s.Players[PlayerIndex - 1];
  SetShown(chosen.PlayerObject, true);
  SetControls(chosen.PlayerControls, true);
  s.MainPlayer = chosen.PlayerObject;
}

void LevelPlayers::DeactivatePlayer(int /*PlayerIndex*/, bool isActive) {
  if (isActive && setup_.MainPlayer) setup_.MainPlayer->SetActive(false);
}

// Copies the target's position and rotation once and keeps no link to it, so the target may be
// destroyed afterwards. If either is null nothing moves, which lets callers pass unassigned
// references.
void LevelPlayers::SetObjectPosition(engine::GameObject* obj, engine::Transform* target) {
  if (!obj || !target) return;
  obj->transform().SetPositionAndRotation(target->position(), target->rotation());
}

}  // namespace PelkoLabs::Tobok::Controllers
