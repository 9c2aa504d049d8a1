#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool isLoaded = false;
  bool IsValid() const { return handle != 0; }
  bool operator==(const Scene& o) const { return handle == o.handle; }
};

enum class LoadSceneMode { Single, Additive };

// A background scene load: progress climbs to 0.9 and holds there until activation is allowed.
class AsyncOperation {
 public:
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;

 private:
  friend class World;
  friend class SceneManager;
  std::string sceneName_;
};

// Per-world scene bookkeeping.
struct SceneState {
  std::vector<Scene> loaded;
  int activeHandle = 0;
  int dontDestroyHandle = 0;
  int nextHandle = 1;
  std::string pendingLoad;
  std::shared_ptr<AsyncOperation> pendingAsync;
  double simulatedLoadSeconds = 0.5;  // how long a background load takes to reach 0.9
  int loadsPerformed = 0;
};

}  // namespace engine
