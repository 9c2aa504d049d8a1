#pragma once
// The player's body: a capsule that walks on the ground, slides along walls and never passes through
// them, and turns towards its movement. While aiming, its yaw follows the camera's instead.
// Needs a CapsuleCollider (direction y) and a Rigidbody; Awake adds them when missing.
#include <cstdint>

#include "engine/characters/CapsuleMover.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CapsuleCollider;
class Rigidbody;
class Transform;

class ThirdPersonCharacter : public Component {
 public:
  float moveSpeed = 3.0f;    // m/s at full input
  float turnSpeed = 540.0f;  // deg/s towards the direction of travel
  float gravity = 9.81f;
  CapsuleMoveSettings motion;

  // Aiming mode: every frame the character's yaw is set to the camera's.
  bool aiming = false;
  // The view the movement is relative to (set by the scene; the main camera's transform).
  Ref<Transform> cameraTransform;

  // Moves this frame (scaled time) in the world direction `move`, whose length (at most 1) scales the
  // speed; the vertical part is ignored.
  void Move(Vector3 move);

  bool isGrounded() const { return grounded_; }
  Vector3 velocity() const { return velocity_; }

  void Awake() override;
  void Update() override;

 private:
  void FaceCamera();
  bool AtRest(Vector3 position, Vector3 scale, const CapsuleQuery& q, Vector3 offset, std::uint32_t mask,
              std::uint64_t solidVersion) const;

  CapsuleCollider* capsule_ = nullptr;
  Rigidbody* body_ = nullptr;
  bool grounded_ = false;
  float verticalSpeed_ = 0.0f;
  Vector3 velocity_;
  // Standing still on the ground: where the last move left the capsule and what it met there. While
  // none of it changes, a move without input would find the same spot.
  struct Rest {
    bool valid = false;
    Vector3 position;
    Vector3 scale;
    CapsuleQuery capsule;
    Vector3 offset;
    CapsuleMoveSettings motion;
    std::uint32_t mask = 0;
    std::uint64_t solidVersion = 0;
  } rest_;
};

}  // namespace engine
