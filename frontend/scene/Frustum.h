#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, to leave out
// what lies wholly outside before the software rasteriser spends vertex work on it.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the sphere lies wholly outside one of the planes (a sphere near a corner
  // may be kept though outside: the rasteriser clips it).
  bool SphereVisible(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz inward normal (unit), w offset
};

// The world radius of a mesh that fits in a sphere of `meshRadius` round its origin, once drawn
// with `model` (scaled by the matrix's longest axis).
float BoundingRadius(const glm::mat4& model, float meshRadius);

}  // namespace frontend
