// The three ways out of a gameplay scene (retry, next, back). Only the first press acts; each goes
// through the loading screen when it is enabled, and every change fades.
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "kit/level/TBK_GameController.h"
#include "kit/settings/TBKSettings.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::Scenes;

bool TBK_GameController::BeginLeaving() {
  if (StartLoadNextScene) return false;
  StopAllCoroutines();
  // The level clock stops too, so that it cannot end the level during the fade.
  CancelInvoke();
  engine::Time::SetTimeScale(Settings::TBKSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  StartLoadNextScene = true;
  return true;
}

void TBK_GameController::LoadByFade(const std::string& sceneName) {
  if (FadeSystem* fades = FadeSystem::Instance.get())
    fades->LoadScene(sceneName);
  else
    engine::SceneManager::LoadScene(sceneName);
}

void TBK_GameController::GoThroughLoadingScreen(Scenes target) {
  if (EnableLoadingScreen) {
    GameManager::Instance().NextSceneToLoad = target;
    LoadByFade(Generic::ToString(Scenes::LoadingScreen));
  } else {
    LoadByFade(Generic::ToString(target));
  }
}

void TBK_GameController::LoadCurrentLevel() {
  if (!BeginLeaving()) return;
  if (EnableLoadingScreen) {
    GameManager::Instance().NextSceneToLoad = CurrentScene;
    LoadByFade(Generic::ToString(Scenes::LoadingScreen));
  } else {
    LoadByFade(engine::SceneManager::GetActiveScene().name);
  }
}

void TBK_GameController::LoadNextLevel() {
  if (!BeginLeaving()) return;
  auto& gm = GameManager::Instance();
  gm.SessionStartScene = Scenes::LoadingScreen;
  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode:
      if (currentLevel != PlayableLevels) {
        ++gm.CurrentLevel;
        GoThroughLoadingScreen(NextScene);
      } else {
        GoThroughLoadingScreen(PreviousScene);
      }
      break;
    case GameMode::SurvivalMode:
      GoThroughLoadingScreen(PreviousScene);
      break;
    case GameMode::SandboxMode:
      GoThroughLoadingScreen(NextScene);
      break;
  }
}

void TBK_GameController::LoadPreviousLevel() {
  if (!BeginLeaving()) return;
  GoThroughLoadingScreen(PreviousScene);
}

}  // namespace PelkoLabs::Tobok::Controllers
