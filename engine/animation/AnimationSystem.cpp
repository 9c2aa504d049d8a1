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
  if (it == animators_.end()) return;
  if (ticking_) *it = nullptr;
  else animators_.erase(it);
}

void AnimationSystem::Update(float /*deltaTime*/) {
  const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // An animation event may create or destroy animated objects: the ones that leave are nulled out,
  // the ones that arrive are appended and start next frame.
  // The window draws through the world's render hook; headless runs have none.
  const bool drawn = static_cast<bool>(world().onRender);
  ticking_ = true;
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i])
      a->Tick(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled, drawn);
  ticking_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

}  // namespace engine
