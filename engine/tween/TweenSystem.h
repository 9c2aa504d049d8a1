#pragma once
// Runs the world's tweens after the components' Update, in the order they were started.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenCore {
  std::shared_ptr<Lifeline> target;  // null: not tied to an object
  const Object* targetObject = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> capture;     // reads the start value
  std::function<void(float)> apply;  // writes start + (end - start) * eased
  std::function<void(bool)> snap;    // writes the exact end (false) or start (true) value
  std::vector<std::function<void()>> onComplete;
  std::function<void()> onUpdate;
  bool firstUpdateDone = false;
  bool captured = false;
  bool completed = false;
  bool killed = false;
};

class TweenSystem : public System {
 public:
  void Add(std::shared_ptr<TweenCore> t) { tweens_.push_back(std::move(t)); }
  void Update(float deltaTime) override;
  int KillTweensOf(const Object& target, bool complete);
  int ActiveCount() const;

  // Completes a tween now (end value, callbacks once).
  static void Complete(TweenCore& t);

 private:
  void Advance(TweenCore& t, float scaledDt, float unscaledDt);
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
