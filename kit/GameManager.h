#pragma once
// The one session-wide object: what one screen hands to the next (mode, level, player, scenes),
// the state of the running game, and the level controller of the current gameplay scene. Not a
// component: it lives from first use to the end of the process, across scene loads.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Component;
}

namespace PelkoLabs::Tobok::Controllers {

class LevelController;

class GameManager {
 public:
  using onGameInitialized = engine::Event<>;

  // The current context's manager, created on first use: shared settings, then the fade system and the mediation object.
  static GameManager& Instance();

  onGameInitialized OnGameInitialized;
  int CurrentLevel = 1;
  int SandboxLevel = 0;
  int CurrentPlayer = 1;
  int Objectives = 1;
  Generic::Scenes SessionStartScene = Generic::Scenes::GamePlay;
  Generic::Scenes NextSceneToLoad = Generic::Scenes::SplashScreen;
  Generic::GameMode CurrentGameMode = Generic::GameMode::LevelMode;
  Generic::GameState CurrentGameState = Generic::GameState::None;

  // Loads the save record once per process, then fires OnGameInitialized.
  void InitializeGame();
  void CreateGameObjects();
  bool IsSFXControllerAvailable() const;
  // Finds the level controller on the object tagged "GameController".
  void InitializeGC();
  void ObjectiveComplete();
  void GameLoose(int reasonIndex);
  void TaskComplete();
  void DayComplete();
  void SwitchPlayer(int index, bool active);
  void PauseTimer();
  void ResumeTimer();

  // The level controller in use (null outside a gameplay scene).
  LevelController* GC() const;
  void SetGC(LevelController* controller);
  // The sound controller registers itself here when it wakes, so that the kit can ask whether one
  // is alive without depending on the screens that own it.
  void RegisterSFXController(engine::Component* controller);

 private:
  GameManager() = default;
  LevelController* RequireGC(const char* call);

  engine::Ref<LevelController> gc_;
  engine::Ref<engine::Component> sfxController_;
};

}  // namespace PelkoLabs::Tobok::Controllers
