#pragma once
// The order opaque surfaces reach the rasteriser in. A software rasteriser spends most of a frame
// shading pixels, and a pixel that fails the depth test costs a fraction of one shaded: so what
// hides most is drawn first. Small objects go near to far, grouped for instancing; surfaces that
// fill much of the view (ground, floor, walls) follow, nearest first, so that the floor's pixels
// under the furniture and the ground's under the floor are never shaded.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace frontend {

// True for a surface whose bounding sphere subtends a large part of the view from `distance`
// (centre to eye), or holds the eye.
bool FillsMuchOfView(float radius, float distance);

// Distance from `eye` to the nearest point of the box of half-extents `halfExtent` round the
// origin, placed in the world by `model` (an invertible affine matrix); 0 inside it.
float NearestBoxDistance(const glm::mat4& model, const glm::vec3& halfExtent, const glm::vec3& eye);

struct OpaqueKey {
  bool large = false;
  int mesh = 0;
  unsigned texture = 0;
  bool twoSided = false;
  float distance = 0.0f;  // to the centre for small ones, to the nearest point for large ones
};

// Strict weak order: small before large; small by batch then near to far; large near to far.
bool DrawsBefore(const OpaqueKey& a, const OpaqueKey& b);

}  // namespace frontend
