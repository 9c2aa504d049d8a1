/*
 * Measures speed from the change in position between frames and passes it to the animator as a
 * value from 0 to 1.
 */
#include "content/level/CharacterWalkAnimation.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content::level {

void CharacterWalkAnimation::Start() {
  animator_ = GetComponent<engine::Animator>();
  last_ = transform().position();
}

void CharacterWalkAnimation::LateUpdate() {
  const engine::Vector3 now = transform().position();
  const float dt = engine::Time::deltaTime();
  engine::Vector3 moved = now - last_;
  last_ = now;
  engine::Animator* animator = animator_.get();
  if (!animator || dt <= 0.0f) return;
  // Height is dropped, so falling or climbing does not count as walking.
  moved.y = 0.0f;
  // For example, 0.035 m in 0.02 s is 1.75 m/s, half of 3.5, which gives 0.5.
  const float forward = std::fmin(moved.magnitude() / dt / (topSpeed > 0.0f ? topSpeed : 1.0f), 1.0f);
  // Written only when the change shows, so that a player standing still leaves the animator settled.
  if (std::fabs(forward - shown_) < 0.02f) return;
  shown_ = forward;
  static constexpr int kForwardId = engine::Animator::StringToHash("Forward");
  animator->SetFloat(kForwardId, forward);
}

}  // namespace content::level
