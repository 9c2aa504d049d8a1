/*
 * Keeps the state that outlives a scene and passes gameplay events on to the level controller of
 * the current one. Instance() builds the manager and its helper objects on first use; a starting
 * screen then calls InitializeGame, which loads the save record if there is none and fires the
 * event. GameLoose and DayComplete record the new state before they notify the controller, which
 * is reached through RequireGC.
 */
#include "kit/GameManager.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "kit/FadeSystem.h"
#include "kit/LevelController.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameState;

GameManager& GameManager::Instance() {
  return engine::Context::Current().GetOrCreate<GameManager>([] {
    // Stored only after its objects exist, as the kit expects of a first use.
    std::unique_ptr<GameManager> created(new GameManager());
    created->CreateGameObjects();
    return created;
  });
}

void GameManager::CreateGameObjects() {
  // Shared values first: the fade system picks its fader by the orientation.
  Settings::TBKSettings::OverrideSharedData();
  engine::GameObject::Create("FadeSystem")->AddComponent<FadeSystem>();
  // A Vantor object that already exists is kept, so a second one is not added.
  if (!engine::FindObjectOfType<Vantor::Vantor>(true))
    engine::GameObject::Create("Vantor")->AddComponent<Vantor::Vantor>();
}

void GameManager::InitializeGame() {
  // Instance is set before LoadProgress runs. Later calls skip the load, so changes held in memory
  // are not overwritten.
  if (!Generic::SaveData::Instance) {
    Generic::SaveData::Instance = std::make_shared<Generic::SaveData>();
    Generic::TBK_SaveSystem::LoadProgress();
  }
  // Fires on later calls too: each new ScreenStartup adds its handler and relies on this to
  // initialise its screen.
  if (!OnGameInitialized.empty()) OnGameInitialized.Invoke();
}

bool GameManager::IsSFXControllerAvailable() const { return static_cast<bool>(sfxController_); }

void GameManager::RegisterSFXController(engine::Component* controller) { sfxController_ = controller; }

void GameManager::InitializeGC() {
  // Cleared first, so a scene without a tagged object leaves null here and not the previous
  // controller.
  gc_ = nullptr;
  if (engine::GameObject* obj = engine::GameObject::FindWithTag("GameController"))
    gc_ = obj->GetComponent<LevelController>();
}

LevelController* GameManager::GC() const { return gc_.get(); }
void GameManager::SetGC(LevelController* controller) { gc_ = controller; }

// Searches only when no controller is held, and logs an error naming the call if the search fails.
// The result can be null, so callers must test it.
LevelController* GameManager::RequireGC(const char* call) {
  if (!gc_) InitializeGC();
  if (!gc_) engine::Debug::LogError(std::string("GameManager.") + call + ": no level controller in this scene");
  return gc_.get();
}

void GameManager::ObjectiveComplete() {
  // The count stops at 0, and the controller is asked after each completion, not just the last:
  // from 2 it becomes 1 and CheckLevelStatus(0) still runs.
  if (Objectives > 0) --Objectives;
  if (Objectives < 0) return;
  if (auto* gc = RequireGC("ObjectiveComplete")) gc->CheckLevelStatus(0);
}

void GameManager::GameLoose(int reasonIndex) {
  if (CurrentGameState == GameState::GameLoose) {
    engine::Debug::LogWarning("Game loose is being called multiple times !");
    return;
  }
  // Set before the controller is called, so a nested GameLoose from there ends at the check above.
  // The state changes even when no controller is found.
  CurrentGameState = GameState::GameLoose;
  if (auto* gc = RequireGC("GameLoose")) gc->CheckLevelStatus(reasonIndex);
}

void GameManager::TaskComplete() {
  if (auto* gc = RequireGC("TaskComplete")) gc->TaskComplete();
}

void GameManager::DayComplete() {
  if (CurrentGameState == GameState::GameWin) {
    engine::Debug::LogWarning("Day Complete is being called multiple times !");
    return;
  }
  CurrentGameState = GameState::GameWin;
  if (auto* gc = RequireGC("DayComplete")) gc->DayComplete();
}

void GameManager::SwitchPlayer(int index, bool active) {
  if (auto* gc = RequireGC("SwitchPlayer")) gc->SwitchPlayer(index, active);
}

void GameManager::PauseTimer() { CurrentGameState = GameState::GamePaused; }
void GameManager::ResumeTimer() { CurrentGameState = GameState::GameResumed; }

}  // namespace PelkoLabs::Tobok::Controllers
