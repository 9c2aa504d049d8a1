#include "frontend/scene/DrawOrder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace frontend {

bool FillsMuchOfView(float radius, float distance) {
  // Half its distance: about 60 degrees of view across, more than any piece of furniture.
  return radius > 0.5f * distance;
}

float NearestBoxDistance(const glm::mat4& model, const glm::vec3& halfExtent, const glm::vec3& eye) {
  const glm::vec3 local(glm::inverse(model) * glm::vec4(eye, 1.0f));
  const glm::vec3 nearest = glm::clamp(local, -halfExtent, halfExtent);
  return glm::length(glm::vec3(model * glm::vec4(nearest, 1.0f)) - eye);
}

bool DrawsBefore(const OpaqueKey& a, const OpaqueKey& b) {
  if (a.large != b.large) return b.large;
  if (a.large) return a.distance < b.distance;
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  if (a.texture != b.texture) return a.texture < b.texture;
  if (a.twoSided != b.twoSided) return a.twoSided < b.twoSided;
  // Near to far inside a batch: the depth test then spares the shading of hidden pixels.
  return a.distance < b.distance;
}

}  // namespace frontend
