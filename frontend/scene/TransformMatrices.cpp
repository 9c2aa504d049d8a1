/*
 * Turns engine transforms into GL matrices: each local matrix is multiplied up the parent chain
 * and kept by address, so siblings share their parent's result.
 */
#include "frontend/scene/TransformMatrices.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace frontend {
namespace {

glm::mat4 Local(const engine::Transform& t) {
  const engine::Vector3 p = t.localPosition(), s = t.localScale();
  const engine::Quaternion q = t.localRotation();
  // glm's constructor takes w first. Scaling the columns afterwards gives translation * rotation *
  // scale.
  glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  return m;
}

}  // namespace

const glm::mat4& TransformMatrices::WorldMatrix(const engine::Transform& t) {
  if (auto it = cache_.find(&t); it != cache_.end()) return it->second;
  glm::mat4 m = Local(t);
  if (const engine::Transform* p = t.parent()) m = WorldMatrix(*p) * m;
  // The reference survives later insertions but not Clear, which must run before moved transforms
  // are read again.
  return cache_.emplace(&t, m).first->second;
}

glm::mat4 ViewMatrix(const engine::Transform& camera) {
  const engine::Vector3 p = camera.position();
  const engine::Quaternion q = camera.rotation();
  glm::mat4 world = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  world[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  // The camera's scale is left out. The mirror comes after the inverse: a point 5 ahead ends at z
  // = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

}  // namespace frontend
