#pragma once
// Collide-and-slide for a vertical capsule: moves horizontally by sweeps that stop short of walls and
// slide along them, then settles on the ground below (or falls), then pushes out of anything it still
// overlaps. It never moves through a solid collider on the layers of `mask`.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/CollisionWorld.h"

namespace engine {

class PhysicsSystem;

struct CapsuleMoveSettings {
  float skinWidth = 0.02f;    // gap kept to surfaces
  float slopeLimit = 45.0f;   // degrees; steeper ground does not hold the capsule up
  float snapDistance = 0.3f;  // a grounded capsule follows the ground this far down
  int maxSlides = 4;
};

struct CapsuleMoveResult {
  Vector3 center;
  bool grounded = false;
  bool hitWall = false;
};

CapsuleMoveResult MoveCapsule(PhysicsSystem& physics, const CapsuleQuery& capsule, Vector3 center, Vector3 horizontal,
                              float vertical, bool wasGrounded, const CapsuleMoveSettings& settings, std::uint32_t mask,
                              QueryIgnore ignore);

}  // namespace engine
