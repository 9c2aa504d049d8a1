/*
 * Enters and leaves physics with the enabled state, and answers body and bounds queries through
 * the physics system, or from the transforms without one.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // Normally gone at OnDisable; nothing may be called back from a destructor.
  if (system_ && body_ != 0) system_->Unregister(*this, false);
}

void Collider::OnEnable() { gameObject().world().GetSystem<PhysicsSystem>().Register(*this); }

void Collider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (system_) return system_->FindBody(*this);
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) {
      // A disabled body is passed over, so an enabled one further up can still be returned.
      if (rb->enabled()) return rb;
    }
  }
  return nullptr;
}

Bounds3 Collider::bounds() const {
  if (system_ && body_ != 0) {
    // Pending transform moves must reach the collision world first, or the bounds would be stale.
    system_->SyncTransforms();
    return system_->collisionWorld().GetBounds(body_);
  }
  const Vector3 p = transform().position();
  return {p, p};
}

}  // namespace engine
