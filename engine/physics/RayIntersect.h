#pragma once
// Exact ray intersection with the three primitive shapes, in world space. A ray whose origin is inside
// the shape does not hit it, as the usual engines behave.
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::ray {

struct Hit {
  float distance;
  Vector3 normal;
};

// dir must be unit length; hits farther than maxDistance are dropped.
std::optional<Hit> Box(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, Quaternion rotation,
                       Vector3 halfExtents);
std::optional<Hit> Sphere(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, float radius);
// Capsule around the segment a-b.
std::optional<Hit> Capsule(Vector3 origin, Vector3 dir, float maxDistance, Vector3 a, Vector3 b, float radius);

}  // namespace engine::ray
