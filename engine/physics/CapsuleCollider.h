#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Height is the full length along `direction` (0 x, 1 y, 2 z), caps included.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius_, float height_, Vector3 center_ = Vector3::zero(), int direction_ = 1)
      : radius(radius_), height(height_), direction(direction_) {
    center = center_;
  }

  Versioned<float> radius = 0.5f;
  Versioned<float> height = 2.0f;
  Versioned<int> direction = 1;

  ShapeDesc shape() const override { return ShapeDesc::Capsule(radius, height, direction, center); }
};

}  // namespace engine
