#include "frontend/scene/Frustum.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace frontend {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major): a clip-space point is inside when -w <= x, y, z <= w.
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0.0f) p /= length;
  }
}

bool Frustum::SphereVisible(const glm::vec3& centre, float radius) const {
  return std::all_of(planes_.begin(), planes_.end(),
                     [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), centre) + p.w >= -radius; });
}

float BoundingRadius(const glm::mat4& model, float meshRadius) {
  const float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1])),
              sz = glm::length(glm::vec3(model[2]));
  return meshRadius * std::max({sx, sy, sz});
}

}  // namespace frontend
