/*
 * Registers each menu scene's name with its builder function, so that the scene manager can build
 * the scene by name.
 */
#include "content/menus/MenuScenes.h"

#include "engine/core/SceneManager.h"

namespace content::menus {

void RegisterMenuScenes() {
  engine::SceneManager::Register("MainMenu", BuildMainMenu);
  engine::SceneManager::Register("LevelSelection", BuildLevelSelection);
  engine::SceneManager::Register("PlayerSelection", BuildPlayerSelection);
}

}  // namespace content::menus
