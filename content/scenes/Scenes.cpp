/*
 * Gives the scene manager a name and a builder for each scene: splash and loading screen directly,
 * menus and gameplay through their own registration functions.
 */
#include "content/scenes/Scenes.h"

#include "content/club/GamePlayScene.h"
#include "content/menus/MenuScenes.h"
#include "content/screens/LoadingScreenScene.h"
#include "content/screens/SplashScreenScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void RegisterScenes() {
  engine::SceneManager::Register(screens::kSplashScreenScene, screens::BuildSplashScreen);
  engine::SceneManager::Register(screens::kLoadingScreenScene, screens::BuildLoadingScreen);
  menus::RegisterMenuScenes();
  RegisterGamePlay();
}

}  // namespace content
