/*
 * Leaving a gameplay scene starts with BeginLeaving, which lets one exit through, stops the
 * running level and restores normal time. The chosen exit then picks its target, goes by way of
 * the loading screen if that is enabled, and ends in LoadByFade. The next scene learns what to
 * play from the GameManager, so its fields must be written before the load is started.
 */
#include "kit/level/LevelExits.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "kit/level/LevelControls.h"
#include "kit/level/LevelRecords.h"
#include "kit/settings/TBKSettings.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::Scenes;

// Stopping the coroutines also ends an outcome sequence still waiting on this host, which would
// otherwise go on to show panels and set the pause time scale during the fade.
bool LevelExits::BeginLeaving() {
  if (exits_.StartLoadNextScene) return false;
  host_.StopAllCoroutines();
  // The level clock stops too, so that it cannot end the level during the fade.
  host_.CancelInvoke();
  engine::Time::SetTimeScale(Settings::TBKSettings::GetDefaultTimeScale());
  LevelControls::ButtonPressedSFX();
  exits_.StartLoadNextScene = true;
  return true;
}

void LevelExits::LoadByFade(const std::string& sceneName) {
  if (FadeSystem* fades = FadeSystem::Instance.get())
    fades->LoadScene(sceneName);
  else
    engine::SceneManager::LoadScene(sceneName);
}

void LevelExits::GoThroughLoadingScreen(Scenes target) {
  if (exits_.EnableLoadingScreen) {
    // The target has to be stored first, because the load below names only the loading screen.
    GameManager::Instance().NextSceneToLoad = target;
    LoadByFade(Generic::ToString(Scenes::LoadingScreen));
  } else {
    LoadByFade(Generic::ToString(target));
  }
}

void LevelExits::LoadCurrentLevel() {
  if (!BeginLeaving()) return;
  if (exits_.EnableLoadingScreen) {
    GameManager::Instance().NextSceneToLoad = exits_.CurrentScene;
    LoadByFade(Generic::ToString(Scenes::LoadingScreen));
  } else {
    // Reloading the active scene by name works whatever that scene is called, while CurrentScene
    // holds just the enum value.
    LoadByFade(engine::SceneManager::GetActiveScene().name);
  }
}

void LevelExits::LoadNextLevel() {
  if (!BeginLeaving()) return;
  auto& gm = GameManager::Instance();
  // LevelPlayers::InitializeLevel plays its own StartLevel when the session began in GamePlay. Any
  // other value makes it read CurrentLevel, so the increment below takes effect.
  gm.SessionStartScene = Scenes::LoadingScreen;
  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode:
      // With 10 playable levels, finishing level 9 stores 10 and loads NextScene; finishing level
      // 10 leaves the number alone and returns to PreviousScene.
      if (setup_.currentLevel != setup_.PlayableLevels) {
        ++gm.CurrentLevel;
        GoThroughLoadingScreen(exits_.NextScene);
      } else {
        GoThroughLoadingScreen(exits_.PreviousScene);
      }
      break;
    case GameMode::SurvivalMode:
      GoThroughLoadingScreen(exits_.PreviousScene);
      break;
    case GameMode::SandboxMode:
      GoThroughLoadingScreen(exits_.NextScene);
      break;
  }
}

void LevelExits::LoadPreviousLevel() {
  if (!BeginLeaving()) return;
  GoThroughLoadingScreen(exits_.PreviousScene);
}

}  // namespace PelkoLabs::Tobok::Controllers
