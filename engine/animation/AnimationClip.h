#pragma once
// A procedural clip: curves that drive float properties of the animated object or its children,
// and events at normalised times (0 = start, 1 = end) that call back into the object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"

namespace engine {

// Components that want named animation events (e.g. "OnFadeCompleted") derive from this; the
// animator sends each event without a callback to every such component on its object.
struct IAnimationEventReceiver {
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& functionName) = 0;
};

struct AnimationEvent {
  float normalizedTime = 1.0f;
  std::string functionName;
  // Called with the animator's object instead of the named dispatch, when set.
  std::function<void(GameObject&)> callback;
};

class AnimationClip {
 public:
  struct Binding {
    std::string path;  // child path from the animated object ("" for the object itself)
    std::function<void(GameObject&, float)> set;
    AnimationCurve curve;
  };

  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<Binding> curves;
  std::vector<AnimationEvent> events;

  static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);

  // Drives a float of component T on the object at `path`; skipped when it has no T.
  template <class T>
  AnimationClip& AddCurve(const std::string& path, std::function<void(T&, float)> setter, AnimationCurve curve) {
    curves.push_back({path,
                      [setter](GameObject& go, float v) {
                        if (T* c = go.GetComponent<T>()) setter(*c, v);
                      },
                      std::move(curve)});
    return *this;
  }
  AnimationClip& AddEvent(float normalizedTime, std::string functionName,
                          std::function<void(GameObject&)> callback = nullptr);

  // Writes every curve's value at `seconds` onto `root` and its children.
  void Sample(GameObject& root, float seconds) const;
  // The same, with the curves' target objects kept in `targets` (one per curve) between calls, so
  // that an animator finds each path once rather than every frame.
  void Sample(GameObject& root, float seconds, std::vector<Ref<GameObject>>& targets) const;
};

}  // namespace engine
