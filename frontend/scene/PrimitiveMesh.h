#pragma once
// Geometry of the engine's built-in primitives, as the renderer uploads it: a 1 x 1 x 1 box, a
// cylinder and a capsule of height 2 and diameter 1, a sphere of diameter 1, a 1 x 1 quad facing
// -z and a 10 x 10 plane facing up, all centred on the origin. Seen from outside, a triangle's
// corners run counter-clockwise and texture u runs to the right, v upwards, in the engine's
// left-handed frame (so cross(b - a, c - a), computed with the usual formula, points inwards).
#include <cstdint>
#include <vector>

#include "engine/rendering/MeshFilter.h"

namespace frontend {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// `coarse`: round shapes with half the segments and fewer rings, for where they are small on screen.
MeshData BuildPrimitive(engine::PrimitiveType type, bool coarse = false);

}  // namespace frontend
