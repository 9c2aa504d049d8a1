/*
 * A collider that builds its sphere description from the current radius and center on each shape()
 * call.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  // center belongs to the base class, so it cannot go in the initialiser list.
  explicit SphereCollider(float radius_, Vector3 center_ = Vector3::zero()) : radius(radius_) { center = center_; }

  Versioned<float> radius = 0.5f;

  ShapeDesc shape() const override { return ShapeDesc::Sphere(radius, center); }
};

}  // namespace engine
