#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem* AnimationSystem::Get() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Unregister(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it != animators_.end()) animators_.erase(it);
}

void AnimationSystem::Update(float /*deltaTime*/) {
  const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // Copy: an animation event may create or destroy animated objects.
  const std::vector<Animator*> animators = animators_;
  for (Animator* a : animators) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
    a->Tick(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
}

}  // namespace engine
