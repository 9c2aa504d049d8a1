// The controller's life in the scene: subscription to the game manager, the order of the set-up,
// and the first frame's music, frame-rate counter and scene report.
#include "kit/level/TBK_GameController.h"

#include "engine/core/Debug.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/FrameRateCounter.h"
#include "kit/settings/TBKSettings.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::Scenes;
using Settings::TBKSettings;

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
  if (AdsManager::IsVTReady()) Vantor::Vantor::Instance()->SceneLoadEvent("GamePlay");
}

void TBK_GameController::OnDestroy() {
  // Only a controller that never initialised is still on the event; asking for the manager
  // otherwise would make a new one while a session is torn down.
  if (waitingForInitialization_)
    GameManager::Instance().OnGameInitialized.Remove(this, &TBK_GameController::InitializeController);
  controls_.UnsubscribeSettings();
}

void TBK_GameController::InitializeController() {
  auto& gm = GameManager::Instance();
  gm.OnGameInitialized.Remove(this, &TBK_GameController::InitializeController);
  waitingForInitialization_ = false;

  TBK_GameController* tagged = nullptr;
  if (engine::GameObject* obj = engine::GameObject::FindWithTag(kTag)) tagged = obj->GetComponent<TBK_GameController>();
  if (!tagged) {
    engine::Debug::LogWarning("The level controller's object is not tagged \"GameController\" !");
    tagged = this;
  }
  gm.SetGC(tagged);

  players_.InitializeScene();
  players_.InitializeLevel();
  players_.InitializePlayers();
  // The mode is settled before the characters are placed, so that a scene started directly in
  // survival or sandbox mode spawns at that mode's points.
  if (gm.SessionStartScene == Scenes::GamePlay) gm.CurrentGameMode = Setup.ModeType;
  players_.SpawnPlayers();

  switch (gm.CurrentGameMode) {
    case GameMode::SandboxMode:
      modes_.ActivateSandboxMode();
      break;
    case GameMode::SurvivalMode:
      modes_.ActivateSurvivalMode();
      break;
    case GameMode::LevelMode:
      modes_.SetupCurrentLevel();
      modes_.ActivateCurrentLevel();
      break;
  }

  if (AdsManager::IsVTReady()) Vantor::Vantor::Instance()->LevelStartEvent(Setup.currentLevel);
}

}  // namespace PelkoLabs::Tobok::Controllers
