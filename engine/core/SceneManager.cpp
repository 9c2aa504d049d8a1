/*
 * Keeps the process-wide list of scene builders and records load requests for the current world.
 * LoadScene and LoadSceneAsync build nothing themselves: they check the name and leave a request
 * in the world's SceneState. Scenes must therefore be registered before they are requested. The
 * two events are held per context, unlike the registry.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  SceneManager::Builder builder;
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> registry;
  return registry;
}

bool CheckKnown(const std::string& name) {
  if (SceneManager::Exists(name)) return true;
  Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
  return false;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
  // Replacing the builder in place keeps the scene's position, and so its build index.
  for (auto& e : Registry())
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  Registry().push_back({name, std::move(builder)});
}

bool SceneManager::Exists(const std::string& name) { return FindBuilder(name) != nullptr; }

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (const auto& e : Registry()) out.push_back(e.name);
  return out;
}

void SceneManager::ClearRegistry() { Registry().clear(); }

const SceneManager::Builder* SceneManager::FindBuilder(const std::string& name, int* buildIndex) {
  auto& reg = Registry();
  for (std::size_t i = 0; i < reg.size(); ++i) {
    if (reg[i].name == name) {
      if (buildIndex) *buildIndex = static_cast<int>(i);
      // Points into the vector, so a later Register that adds a scene, or ClearRegistry, can leave
      // it dangling.
      return &reg[i].builder;
    }
  }
  return nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!CheckKnown(name)) return;
  // Only one name is held: a second request before the load is carried out replaces the first.
  World::Current().scenes().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!CheckKnown(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  // The world and the caller share the operation, so the caller's allowSceneActivation reaches the
  // world.
  World::Current().scenes().pendingAsync = op;
  return op;
}

Scene SceneManager::GetActiveScene() {
  World* w = World::CurrentOrNull();
  // Without a world the result is a default Scene, whose handle 0 makes IsValid() false.
  if (!w) return {};
  for (const Scene& s : w->scenes().loaded)
    if (s.handle == w->scenes().activeHandle) return s;
  return {};
}

int SceneManager::sceneCount() {
  World* w = World::CurrentOrNull();
  return w ? static_cast<int>(w->scenes().loaded.size()) : 0;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  static ContextValue<Event<Scene, LoadSceneMode>> e;  // a world's subscribers only
  return e.get();
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  static ContextValue<Event<Scene, Scene>> e;
  return e.get();
}

}  // namespace engine
