#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in physics while it is enabled
// on an active object; its shape follows the object's transform. Fields read and assign as plain
// values: the physics system picks up changes to them (and to the object's layer and static flag)
// at its next sync. They are Versioned, so a sync after none of them changed reads only the moved
// transforms.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Versioned.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  Versioned<bool> isTrigger = false;
  Versioned<Vector3> center = Vector3::zero();

  // The shape in the object's local frame.
  virtual ShapeDesc shape() const = 0;

  // The enabled rigid body on this object or the nearest ancestor that has one; null for a static
  // collider.
  Rigidbody* attachedRigidbody() const;
  // World-space bounds; zero-sized at the object's position while the collider is not in physics.
  Bounds3 bounds() const;
  bool inPhysics() const { return body_ != 0; }
  BodyId bodyId() const { return body_; }

 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  BodyId body_ = 0;
  std::size_t index_ = 0;  // in the system's collider list
  // What the collision world holds now, to notice changes.
  ShapeDesc syncedShape_;
  bool syncedTrigger_ = false;
  bool syncedStatic_ = false;
  int syncedLayer_ = 0;
  Ref<Rigidbody> syncedBody_;
  std::uint32_t syncedGroup_ = 0;
  Ref<Transform> watched_;  // the transform the system watches for it (a Ref: it may go first)
};

}  // namespace engine
