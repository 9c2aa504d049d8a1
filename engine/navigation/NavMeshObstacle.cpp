/*
 * Enrols the component with the world's NavMeshSystem while it is enabled and derives its velocity
 * from how far the transform moved each frame.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
  if (system_) system_->Unregister(*this);
}

void NavMeshObstacle::OnEnable() {
  system_ = &gameObject().world().GetSystem<NavMeshSystem>();
  system_->Register(*this);
  // Starting from the current position keeps a move made while disabled from showing up as speed.
  last_ = transform().position();
  velocity_ = Vector3::zero();
}

void NavMeshObstacle::OnDisable() {
  if (system_) system_->Unregister(*this);
  system_ = nullptr;
}

void NavMeshObstacle::LateUpdate() {
  const Vector3 now = transform().position();
  const float dt = Time::deltaTime();
  velocity_ = dt > 0.0f ? (now - last_) / dt : Vector3::zero();
  last_ = now;
}

}  // namespace engine
