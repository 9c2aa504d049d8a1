#include "kit/level/LevelExits.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "kit/level/TBK_GameController.h"
#include "kit/settings/TBKSettings.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::Scenes;

bool LevelExits::BeginLeaving() {
  if (gc_.Exits.StartLoadNextScene) return false;
  gc_.StopAllCoroutines();
  // The level clock stops too, so that it cannot end the level during the fade.
  gc_.CancelInvoke();
  engine::Time::SetTimeScale(Settings::TBKSettings::GetDefaultTimeScale());
  gc_.ControlsPart().ButtonPressedSFX();
  gc_.Exits.StartLoadNextScene = true;
  return true;
}

void LevelExits::LoadByFade(const std::string& sceneName) {
  if (FadeSystem* fades = FadeSystem::Instance.get())
    fades->LoadScene(sceneName);
  else
    engine::SceneManager::LoadScene(sceneName);
}

void LevelExits::GoThroughLoadingScreen(Scenes target) {
  if (gc_.Exits.EnableLoadingScreen) {
    GameManager::Instance().NextSceneToLoad = target;
    LoadByFade(Generic::ToString(Scenes::LoadingScreen));
  } else {
    LoadByFade(Generic::ToString(target));
  }
}

void LevelExits::LoadCurrentLevel() {
  if (!BeginLeaving()) return;
  if (gc_.Exits.EnableLoadingScreen) {
    GameManager::Instance().NextSceneToLoad = gc_.Exits.CurrentScene;
    LoadByFade(Generic::ToString(Scenes::LoadingScreen));
  } else {
    LoadByFade(engine::SceneManager::GetActiveScene().name);
  }
}

void LevelExits::LoadNextLevel() {
  if (!BeginLeaving()) return;
  auto& gm = GameManager::Instance();
  gm.SessionStartScene = Scenes::LoadingScreen;
  const SceneExits& exits = gc_.Exits;
  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode:
      if (gc_.Setup.currentLevel != gc_.Setup.PlayableLevels) {
        ++gm.CurrentLevel;
        GoThroughLoadingScreen(exits.NextScene);
      } else {
        GoThroughLoadingScreen(exits.PreviousScene);
      }
      break;
    case GameMode::SurvivalMode:
      GoThroughLoadingScreen(exits.PreviousScene);
      break;
    case GameMode::SandboxMode:
      GoThroughLoadingScreen(exits.NextScene);
      break;
  }
}

void LevelExits::LoadPreviousLevel() {
  if (!BeginLeaving()) return;
  GoThroughLoadingScreen(gc_.Exits.PreviousScene);
}

}  // namespace PelkoLabs::Tobok::Controllers
