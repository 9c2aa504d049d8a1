// Set-up of a gameplay scene: subscription to the game manager, the scene's panels and time scale,
// which level and player character to start, and placing and switching the characters.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/FrameRateCounter.h"
#include "kit/level/TBK_GameController.h"
#include "kit/settings/TBKSettings.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::Debug;
using Generic::GameMode;
using Generic::Scenes;
using Settings::TBKSettings;

namespace {

// Alpha alone would leave an invisible group that still catches touches, so interaction and
// raycast blocking are switched with it. A character without a control group is skipped.
void SetControls(const engine::Ref<engine::CanvasGroup>& controls, bool on) {
  if (!controls) return;
  controls->alpha = on ? 1.0f : 0.0f;
  controls->interactable = on;
  controls->blocksRaycasts = on;
}

}  // namespace

// Subscribes before asking for initialisation, because the event may be raised inside
// InitializeGame itself. The flag is set before that call for the same reason: set afterwards, it
// would overwrite the false that InitializeController stores and make OnDestroy treat this
// controller as still waiting.
void TBK_GameController::Awake() {
  auto& gm = GameManager::Instance();
  gm.OnGameInitialized.Add(this, &TBK_GameController::InitializeController);
  waitingForInitialization_ = true;
  gm.InitializeGame();
}

void TBK_GameController::Start() {
  if (auto* sound = ScreenServices::Sound()) sound->PlayMusicLoop(Generic::SoundType::GamePlayMusic);
  if (auto* counter = engine::FindObjectOfType<FrameRateCounter>(true)) {
    counter->SetMode(TBKSettings::GetProjectStage() == Settings::Stage::TESTING ? FrameRateCounter::Mode::Normal
                                                                                : FrameRateCounter::Mode::Disabled);
  }
  if (AdsManager::IsVTAvailable() && AdsManager::IsVTInitialized())
    Vantor::Vantor::Instance()->SceneLoadEvent("GamePlay");
}

void TBK_GameController::OnDestroy() {
  // Only a controller that never initialised is still on the event; asking for the manager
  // otherwise would make a new one while a session is torn down.
  if (waitingForInitialization_)
    GameManager::Instance().OnGameInitialized.Remove(this, &TBK_GameController::InitializeController);
  UnsubscribeSettings();
}

// Runs the set-up once, taking itself off the event first. The order matters: InitializeLevel
// settles currentLevel and currentPlayer, InitializePlayers hides what the scene left showing, and
// SpawnPlayers then needs both results to place and show the chosen character.
void TBK_GameController::InitializeController() {
  auto& gm = GameManager::Instance();
  gm.OnGameInitialized.Remove(this, &TBK_GameController::InitializeController);
  waitingForInitialization_ = false;

  // The manager is given the controller found by tag, which need not be this one. The fallback
  // covers both a missing tag and a tagged object that carries no controller.
  TBK_GameController* tagged = nullptr;
  if (engine::GameObject* obj = engine::GameObject::FindWithTag(kTag)) tagged = obj->GetComponent<TBK_GameController>();
  if (!tagged) {
    Debug::LogWarning("The level controller's object is not tagged \"GameController\" !");
    tagged = this;
  }
  gm.SetGC(tagged);

  InitializeScene();
  InitializeLevel();
  InitializePlayers();
  // The mode is settled before the characters are placed, so that a scene started directly in
  // survival or sandbox mode spawns at that mode's points.
  if (gm.SessionStartScene == Scenes::GamePlay) gm.CurrentGameMode = ModeType;
  SpawnPlayers();

  switch (gm.CurrentGameMode) {
    case GameMode::SandboxMode:
      ActivateSandboxMode();
      break;
    case GameMode::SurvivalMode:
      ActivateSurvivalMode();
      break;
    case GameMode::LevelMode:
      SetupCurrentLevel();
      ActivateCurrentLevel();
      break;
  }

  // Sent last, so the number reported is the one InitializeLevel settled on and not an
  // out-of-range request.
  if (AdsManager::IsVTAvailable() && AdsManager::IsVTInitialized())
    Vantor::Vantor::Instance()->LevelStartEvent(currentLevel);
}

void TBK_GameController::InitializeScene() {
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  // The manager carries its state between scenes. A GameLoose left from the previous attempt would
  // make CheckLevelStatus treat the first finished objective as a loss.
  GameManager::Instance().CurrentGameState = Generic::GameState::None;
  CurrentScene = Scenes::GamePlay;
  PlayableLevels = TBKSettings::GetPlayableLevels();
  engine::AudioListener::SetPause(false);
  // The panels are hidden whatever state the scene was saved in; the outcome sequence and the mode
  // set-up show the ones they need.
  for (auto* panel : {&Interface.PauseScreen, &Interface.LevelBrief, &Interface.LevelFailed, &Interface.LevelComplete,
                      &Interface.GameComplete, &Interface.RewardsPanel, &Interface.GameTimer, &Interface.ReasonPanel})
    SetShown(*panel, false);
}

// Picks the level and the one-based player number. With no levels defined it returns early and
// leaves currentLevel and currentPlayer as they were.
void TBK_GameController::InitializeLevel() {
  DebugStartPlayer = false;
  if (Levels.empty()) {
    Debug::LogError("You have not defined any levels in the editor!");
    return;
  }
  for (auto& level : Levels) SetShown(level.LevelObject, false);
  SetShown(SurvivalLevel.LevelObject, false);

  auto& gm = GameManager::Instance();
  // A session that began in this scene has had no menu to choose a level, so StartLevel is used;
  // otherwise the manager's number counts.
  currentLevel = gm.SessionStartScene == Scenes::GamePlay ? StartLevel : gm.CurrentLevel;
  const int count = static_cast<int>(Levels.size());
  if (currentLevel < 1 || currentLevel > count) {
    // A level number from outside (a menu, an old save) that this scene does not have: play the
    // nearest one rather than read past the list.
    Debug::LogError("Level->" + std::to_string(currentLevel) + " has not been defined in the inspector !");
    // With ten levels, a request for 0 becomes 1 and a request for 14 becomes 10.
    currentLevel = currentLevel < 1 ? 1 : count;
  }
  // A choice from the selection scene is already one-based, while PlayerIndex is zero-based: index
  // 0 becomes player 1. Neither is checked against Players here; SpawnPlayers does that.
  if (gm.SessionStartScene == Scenes::PlayerSelection)
    currentPlayer = gm.CurrentPlayer;
  else
    currentPlayer = Levels[currentLevel - 1].PrimaryPlayer.PlayerIndex + 1;

  // The corrected number goes back to the manager because LoadNextLevel increments the manager's
  // copy; otherwise the next level would be counted from the rejected request.
  gm.CurrentLevel = currentLevel;
  StartLevel = currentLevel;
  StartPlayer = currentPlayer;
}

// Control groups are hidden for each character, but the characters themselves only with
// DeactivateOnStart; without it they keep the active state the scene gave them.
void TBK_GameController::InitializePlayers() {
  if (Players.empty()) {
    Debug::LogError("No Players have been assigned in the inspector !");
    return;
  }
  for (auto& player : Players) {
    if (DeactivateOnStart) SetShown(player.PlayerObject, false);
    SetControls(player.PlayerControls, false);
  }
}

// Places and activates the main character, then moves the others that the mode asks for. A
// currentPlayer outside 1 to the number of players ends it before anything is moved.
void TBK_GameController::SpawnPlayers() {
  const int n = static_cast<int>(Players.size());
  if (n == 0) return;
  if (currentPlayer > n || currentPlayer < 1) {
    Debug::LogError("Player->" + std::to_string(currentPlayer) + " has not been assigned in the inspector !");
    return;
  }
  const GameMode mode = GameManager::Instance().CurrentGameMode;
  const LevelData* primaryLevel = mode == GameMode::SurvivalMode ? &SurvivalLevel : ActiveLevel();
  if (!primaryLevel) return;

  const int primaryIndex = primaryLevel->PrimaryPlayer.PlayerIndex;
  // The level supplies the spawn point and currentPlayer the character, so a player picked in the
  // selection scene appears where the level's own primary would have stood.
  if (primaryIndex >= 0 && primaryIndex < n) {
    SetObjectPosition(Players[currentPlayer - 1].PlayerObject.get(), primaryLevel->PrimaryPlayer.SpawnPoint.get());
    SwitchPlayer(currentPlayer, true);
  }

  // Applied after the level's placement, so when the sandbox index names the active character, the
  // sandbox point wins. Secondary players are not placed in this mode.
  if (mode == GameMode::SandboxMode) {
    const int index = SandboxLevel.PrimaryPlayer.PlayerIndex;
    if (index >= 0 && index < n)
      SetObjectPosition(Players[index].PlayerObject.get(), SandboxLevel.PrimaryPlayer.SpawnPoint.get());
    else
      Debug::LogError("Player at Index-> " + std::to_string(index) + " does not exist in Players array !");
    return;
  }
  if (!primaryLevel->EnableSecondaryPlayers) return;
  if (!primaryLevel->SecondaryPlayers.empty()) {
    PlaceSecondaryPlayers(*primaryLevel);
    return;
  }
  Debug::LogWarning("You have not specified any secondary players for Level->" + std::to_string(currentLevel));
}

// Moves the secondary characters without activating them or touching their controls. A faulty
// entry is logged and skipped while the rest are still placed; if two entries name the same
// character, the later one decides its position.
void TBK_GameController::PlaceSecondaryPlayers(const LevelData& level) {
  const int n = static_cast<int>(Players.size());
  for (const auto& spawn : level.SecondaryPlayers) {
    const std::string index = std::to_string(spawn.PlayerIndex);
    if (spawn.PlayerIndex == level.PrimaryPlayer.PlayerIndex)
      Debug::LogError("Secondary player at Index->" + index + " already specified as primary !");
    else if (spawn.PlayerIndex < 0 || spawn.PlayerIndex >= n)
      Debug::LogError("Player at Index->" + index + " has not been assigned in the inspector !");
    else
      SetObjectPosition(Players[spawn.PlayerIndex].PlayerObject.get(), spawn.SpawnPoint.get());
  }
}

// PlayerIndex is one-based here, unlike the zero-based PlayerIndex in the level records. An
// invalid number leaves the current character and its controls untouched.
void TBK_GameController::SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) {
  const int n = static_cast<int>(Players.size());
  if (PlayerIndex > n || PlayerIndex < 1) {
    Debug::LogError("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
    return;
  }
  // Hiding comes before showing, so switching to the character already in play leaves it active;
  // the reverse order would hide it. Without DisableCurrentPlayer the old character stays in the
  // scene but loses its controls below.
  if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetActive(false);
  for (auto& player : Players) SetControls(player.PlayerControls, false);
  auto& chosen = Players[PlayerIndex - 1];
  SetShown(chosen.PlayerObject, true);
  SetControls(chosen.PlayerControls, true);
  MainPlayer = chosen.PlayerObject;
}

void TBK_GameController::DeactivatePlayer(int /*PlayerIndex*/, bool isActive) {
  if (isActive && MainPlayer) MainPlayer->SetActive(false);
}

// Without an object or a spawn point the call does nothing, so the character stays where it was.
void TBK_GameController::SetObjectPosition(engine::GameObject* obj, engine::Transform* target) {
  if (!obj || !target) return;
  obj->transform().SetPositionAndRotation(target->position(), target->rotation());
}

// Survival has its own record and needs no entry in Levels; the other modes, sandbox included, use
// the one-based currentLevel, so level 1 is Levels[0]. The result is null when the number has no
// entry, as with an empty list, so callers test it. It points at the controller's own data, not a
// copy.
LevelData* TBK_GameController::ActiveLevel() {
  if (GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode) return &SurvivalLevel;
  if (currentLevel < 1 || currentLevel > static_cast<int>(Levels.size())) return nullptr;
  return &Levels[currentLevel - 1];
}

}  // namespace PelkoLabs::Tobok::Controllers
