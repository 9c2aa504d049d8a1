#pragma once
// Which mesh a MeshRenderer draws. Meshes are the built-in primitives of unit size (a 1 x 1 x 1
// box, a cylinder and a capsule of height 2 and diameter 1, a sphere of diameter 1, a 1 x 1 quad
// facing -z, a 10 x 10 plane facing up), scaled by the transform and `size`, or a shared Mesh of
// such primitives.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

enum class PrimitiveType { Box, Cylinder, Capsule, Sphere, Quad, Plane };

const char* ToString(PrimitiveType type);

class MeshFilter : public Component {
 public:
  PrimitiveType mesh = PrimitiveType::Box;
  // When set, drawn in place of `mesh`: every sub-mesh, placed by `center` and `size` as the
  // primitive would be.
  std::shared_ptr<const Mesh> sharedMesh;
  // Extra scale of the primitive in the object's own axes.
  Vector3 size{1, 1, 1};
  // Centre of the primitive in the object's own axes.
  Vector3 center{0, 0, 0};
  // Where a texture lies on each face, as a mesh's own texture coordinates would place it: every
  // face spans 0 to 1 times `uvScale`, from `uvOffset`, before the material's tiling applies. A
  // long wall repeats its picture along its length this way while it shares one material.
  Vector2 uvScale{1, 1};
  Vector2 uvOffset{0, 0};
};

}  // namespace engine
