#include "content/scenes/Scenes.h"

#include <string>

#include "content/club/GamePlayScene.h"
#include "content/menus/MenuScenes.h"
#include "content/screens/LoadingScreenScene.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "kit/ScreenStartup.h"

namespace content {
namespace {

// Until a screen has its own builder it is an empty scene with a root object named after it, which
// starts the session as every screen does (the save record is loaded or created), and the sound
// controller and settings panel that every scene carries.
void EmptyScene(const std::string& name) {
  engine::SceneManager::Register(name, [name] {
    screens::AddSoundAndSettings();
    engine::GameObject::Create(name)->AddComponent<PelkoLabs::Tobok::Controllers::ScreenStartup>();
    engine::Debug::LogVerbose("Scene " + name + " has no content yet");
  });
}

}  // namespace

void RegisterScenes() {
  EmptyScene("SplashScreen");
  engine::SceneManager::Register(screens::kLoadingScreenScene, screens::BuildLoadingScreen);
  menus::RegisterMenuScenes();
  RegisterGamePlay();
}

}  // namespace content
