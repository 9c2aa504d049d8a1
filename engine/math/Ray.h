#pragma once
#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline std::ostream& operator<<(std::ostream& os, const Ray& r) {
  return os << "Ray(origin " << r.origin << ", dir " << r.direction << ')';
}

}  // namespace engine
