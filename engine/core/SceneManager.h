#pragma once
// Scenes are built by builders registered by name (content/ registers the game's). Loading
// replaces the loaded scenes at the end of the frame; objects kept with DontDestroyOnLoad survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registers a scene; its build index is its registration order.
  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  static std::vector<std::string> RegisteredNames();
  static void ClearRegistry();  // tests

  // Replaces the loaded scenes at the end of this frame. Unknown names log an error.
  static void LoadScene(const std::string& name);
  // Loads in the background; the returned operation holds at 0.9 until allowSceneActivation.
  // nullptr (and an error) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene GetActiveScene();
  static int sceneCount();

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene, Scene>& activeSceneChanged();

  // Used by the world.
  static const Builder* FindBuilder(const std::string& name, int* buildIndex = nullptr);
};

}  // namespace engine
