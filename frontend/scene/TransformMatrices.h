#pragma once
// World matrices of transforms, each computed once per frame through its parent chain.
#include <glm/mat4x4.hpp>
#include <unordered_map>

#include "engine/core/Transform.h"

namespace frontend {

class TransformMatrices {
 public:
  void Clear() { cache_.clear(); }
  const glm::mat4& WorldMatrix(const engine::Transform& t);

 private:
  std::unordered_map<const engine::Transform*, glm::mat4> cache_;
};

// The camera's view in GL's right-handed eye space (the engine looks along +z, GL along -z).
glm::mat4 ViewMatrix(const engine::Transform& camera);

}  // namespace frontend
