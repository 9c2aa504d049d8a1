/*
 * Turns a movement direction into one collision-checked step per Move call. Move sets the facing,
 * applies gravity, builds a world-space capsule from the collider and passes it to MoveCapsule,
 * then stores the ground state and velocity for the next call. A character standing still
 * remembers its surroundings in rest_, and Move skips the physics queries while they stay the
 * same.
 */
#include "engine/characters/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ThirdPersonCharacter::Awake() {
  capsule_ = GetComponent<CapsuleCollider>();
  if (!capsule_) capsule_ = gameObject().AddComponent<CapsuleCollider>(0.3f, 1.6f, Vector3{0, 0.8f, 0});
  body_ = GetComponent<Rigidbody>();
  if (!body_) {
    body_ = gameObject().AddComponent<Rigidbody>();
    // Move sets the position itself, so an added body is kinematic; a body already present keeps
    // its own setting.
    body_->isKinematic = true;
  }
}

void ThirdPersonCharacter::Update() {
  if (aiming) FaceCamera();
}

void ThirdPersonCharacter::FaceCamera() {
  if (Transform* cam = cameraTransform.get()) {
    transform().SetRotation(Quaternion::Euler(0.0f, cam->eulerAngles().y, 0.0f));
  }
}

void ThirdPersonCharacter::Move(Vector3 move) {
  const float dt = Time::deltaTime();
  // Also guards the divisions by dt that give the velocity.
  if (dt <= 0.0f) return;
  move.y = 0.0f;
  // Only longer input is cut: (3, 0, 4) becomes (0.6, 0, 0.8), while a length of 0.5 still means
  // half speed.
  if (move.sqrMagnitude() > 1.0f) move = move.normalized();

  if (aiming) {
    FaceCamera();
  } else if (move.sqrMagnitude() > 1e-4f) {
    const Quaternion facing = Quaternion::LookRotation(move.normalized());
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), facing, turnSpeed * dt));
  }

  // On the ground there is no fall speed, and MoveCapsule's snap keeps contact. In the air, the
  // first 0.1 s step gives -0.981 m/s and a drop of 0.0981 m.
  verticalSpeed_ = grounded_ ? 0.0f : verticalSpeed_ - gravity * dt;
  const Vector3 horizontal = move * (moveSpeed * dt);
  const float vertical = verticalSpeed_ * dt;
  Transform& t = transform();

  if (!capsule_ || !capsule_->inPhysics()) {
    t.SetPosition(t.position() + horizontal);
    velocity_ = horizontal / dt;
    return;
  }
  PhysicsSystem& physics = gameObject().world().GetSystem<PhysicsSystem>();
  const Vector3 scale = t.lossyScale();
  // Taken after the turn above, so it matches the new rotation; the same offset converts the
  // result back to the object's position.
  const Vector3 offset = t.rotation() * Vector3::Scale(capsule_->center, scale);
  CapsuleQuery q;
  q.radius = capsule_->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
  q.height = capsule_->height * std::fabs(scale.y);
  const Vector3 start = t.position() + offset;
  // Leaves the character's own collider and body group out of the queries, or it would collide
  // with itself.
  QueryIgnore ignore{capsule_->bodyId(), body_ && body_->enabled() ? body_->group() : 0u};
  const std::uint32_t mask = physics.layers().CollisionMask(gameObject().layer());
  const bool still = grounded_ && horizontal.sqrMagnitude() == 0.0f && vertical == 0.0f;
  if (still && AtRest(t.position(), scale, q, offset, mask, physics.SolidVersion(mask))) {
    velocity_ = Vector3::zero();
    return;
  }
  const CapsuleMoveResult r = MoveCapsule(physics, q, start, horizontal, vertical, grounded_, motion, mask, ignore);
  grounded_ = r.grounded;
  if (grounded_) verticalSpeed_ = 0.0f;
  t.SetPosition(r.center - offset);
  // Uses the distance really covered, so a character blocked by a wall does not report its input
  // speed.
  velocity_ = (r.center - start) / dt;
  // Only a still move that ends grounded is remembered. The position is read back after being set,
  // because AtRest compares it exactly; any other move clears the record.
  rest_ = still && grounded_ ? Rest{true, t.position(), scale, q, offset, motion, mask, physics.SolidVersion(mask)}
                             : Rest{};
}

bool ThirdPersonCharacter::AtRest(Vector3 position, Vector3 scale, const CapsuleQuery& q, Vector3 offset,
                                  std::uint32_t mask, std::uint64_t solidVersion) const {
  const CapsuleMoveSettings& m = rest_.motion;
  return rest_.valid && position.Identical(rest_.position) && scale.Identical(rest_.scale) &&
         offset.Identical(rest_.offset) && q.radius == rest_.capsule.radius && q.height == rest_.capsule.height &&
         mask == rest_.mask && solidVersion == rest_.solidVersion && m.skinWidth == motion.skinWidth &&
         m.slopeLimit == motion.slopeLimit && m.snapDistance == motion.snapDistance && m.maxSlides == motion.maxSlides;
}

}  // namespace engine
