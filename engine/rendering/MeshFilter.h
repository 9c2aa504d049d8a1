#pragma once
// Which mesh a MeshRenderer draws. Meshes are the built-in primitives of unit size (a 1 x 1 x 1
// box, a cylinder and a capsule of height 2 and diameter 1, a sphere of diameter 1, a 1 x 1 quad
// facing -z, a 10 x 10 plane facing up), scaled by the transform and `size`.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PrimitiveType { Box, Cylinder, Capsule, Sphere, Quad, Plane };

const char* ToString(PrimitiveType type);

class MeshFilter : public Component {
 public:
  PrimitiveType mesh = PrimitiveType::Box;
  // Extra scale of the primitive in the object's own axes.
  Vector3 size{1, 1, 1};
  // Centre of the primitive in the object's own axes.
  Vector3 center{0, 0, 0};
};

}  // namespace engine
