#pragma once
// Steps the world's animators after the components' Update, so parameters set this frame take
// effect this frame.
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;

class AnimationSystem : public System {
 public:
  static AnimationSystem* Get();
  void Register(Animator* a) { animators_.push_back(a); }
  void Unregister(Animator* a);
  void Update(float deltaTime) override;

 private:
  std::vector<Animator*> animators_;
  bool ticking_ = false;  // while set, leaving animators are nulled out, not erased
};

}  // namespace engine
