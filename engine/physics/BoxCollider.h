/*
 * Describes a box from its current size, in full edge lengths before the transform's scale, and
 * the inherited center.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vector3 size_, Vector3 center_ = Vector3::zero()) : size(size_) { center = center_; }

  Versioned<Vector3> size = Vector3::one();

  ShapeDesc shape() const override { return ShapeDesc::Box(size, center); }
};

}  // namespace engine
