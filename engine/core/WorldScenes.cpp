// The world's scene loading: a pending load replaces the loaded scene's objects at the end of a frame.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// A finished async load is performed before a pending direct one, so if both are due in one call
// the direct load's scene is the one that remains.
void World::ProcessSceneLoads() {
  if (auto op = scenes_.pendingAsync) {
    if (op->progress < 0.9f) {
      // With 2 simulated seconds the rate is 0.45 per second, so a frame of 0.1 s adds 0.045.
      // Progress holds at 0.9 until activation is allowed.
      const double perSecond = scenes_.simulatedLoadSeconds > 0.0 ? 0.9 / scenes_.simulatedLoadSeconds : 1e9;
      op->progress = static_cast<float>(std::min(0.9, op->progress + perSecond * time_.unscaledDeltaTime));
    }
    if (op->progress >= 0.9f && op->allowSceneActivation) {
      // Cleared before the load, so that a new request made by the scene's own code isn't wiped
      // afterwards; op keeps the operation alive.
      scenes_.pendingAsync.reset();
      PerformSceneLoad(op->sceneName_);
      op->progress = 1.0f;
      op->isDone = true;
    }
  }
  if (!scenes_.pendingLoad.empty()) {
    std::string name;
    name.swap(scenes_.pendingLoad);
    PerformSceneLoad(name);
  }
}

void World::PerformSceneLoad(const std::string& name) {
  int buildIndex = -1;
  const SceneManager::Builder* builder = SceneManager::FindBuilder(name, &buildIndex);
  if (!builder) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  Debug::LogVerbose("Loading scene " + name);
  const Scene previous = SceneManager::GetActiveScene();
  unloadingScene_ = true;
  // Walked by index because teardown callbacks may append objects. Only roots are destroyed here,
  // and their children go with them.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* obj = objects_[i].get();
    if (!obj || obj->destroyed_ || obj->transform().parent()) continue;
    if (obj->sceneHandle_ != scenes_.dontDestroyHandle) DestroyNow(obj);
  }
  ProcessDestroys();
  unloadingScene_ = false;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloaded();

  Scene scene{scenes_.nextHandle++, name, buildIndex, true};
  scenes_.loaded.clear();
  scenes_.loaded.push_back(scene);
  scenes_.activeHandle = scene.handle;
  ++scenes_.loadsPerformed;

  // Keeps components asleep until the builder has finished the scene.
  BeginConstruction();
  (*builder)();
  EndConstruction();

  SceneManager::activeSceneChanged().Invoke(previous, scene);
  SceneManager::sceneLoaded().Invoke(scene, LoadSceneMode::Single);
}

}  // namespace engine
