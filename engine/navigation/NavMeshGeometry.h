#pragma once
// Triangle soup a navmesh is baked from; static boxes (floor, walls, obstacles) are added as 12 triangles.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// An oriented box in world space.
struct NavBox {
  Vector3 center;
  Quaternion rotation = Quaternion::identity();
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
};

class NavMeshGeometry {
 public:
  void AddBox(const NavBox& box);
  // Wound so that the face normal (b - a) x (c - a) points to the walkable side.
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
  // Room for this many more boxes.
  void Reserve(int boxes);
  void Clear();

  bool empty() const { return tris_.empty(); }
  int vertexCount() const { return static_cast<int>(verts_.size() / 3); }
  int triangleCount() const { return static_cast<int>(tris_.size() / 3); }
  const float* vertices() const { return verts_.data(); }
  const int* triangles() const { return tris_.data(); }
  Vector3 boundsMin() const { return min_; }
  Vector3 boundsMax() const { return max_; }

 private:
  int AddVertex(Vector3 v);

  std::vector<float> verts_;
  std::vector<int> tris_;
  Vector3 min_, max_;
};

}  // namespace engine
