/*
 * Writes the agent's speed to the animator as a share from 0 to 1, leaving out changes below 0.02.
 */
#include "club/customers/CustomerAnimation.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"

void CustomerAnimation::Start() {
  animator_ = GetComponent<engine::Animator>();
  agent_ = GetComponent<engine::NavMeshAgent>();
}

void CustomerAnimation::Update() {
  engine::Animator* animator = animator_.get();
  engine::NavMeshAgent* agent = agent_.get();
  if (!animator || !agent || !animator->controller()) return;
  // A top speed of zero must not become the divisor.
  const float top = agent->speed > 0.0f ? agent->speed : 1.0f;
  // Moving at 1.75 with a top speed of 3.5 gives 0.5.
  const float forward = std::fmin(agent->velocity().magnitude() / top, 1.0f);
  // Only a change worth seeing is written: most customers stand still at their machines.
  if (std::fabs(forward - shown_) < 0.02f) return;
  // Holds the last written value, not the last frame's, so slow changes add up until they are
  // written.
  shown_ = forward;
  animator->SetFloat(kForwardId, forward);
}
