#include "engine/navigation/NavMeshGeometry.h"

#include <cstddef>
#include <utility>

namespace engine {

int NavMeshGeometry::AddVertex(Vector3 v) {
  if (verts_.empty()) {
    min_ = max_ = v;
  } else {
    min_ = Vector3::Min(min_, v);
    max_ = Vector3::Max(max_, v);
  }
  verts_.insert(verts_.end(), {v.x, v.y, v.z});
  return static_cast<int>(verts_.size() / 3 - 1);
}

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
  const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
  tris_.insert(tris_.end(), {ia, ib, ic});
}

void NavMeshGeometry::AddBox(const NavBox& box) {
  const Vector3 ax = box.rotation * Vector3(box.halfExtents.x, 0, 0);
  const Vector3 ay = box.rotation * Vector3(0, box.halfExtents.y, 0);
  const Vector3 az = box.rotation * Vector3(0, 0, box.halfExtents.z);
  // The eight corners are shared by the faces' triangles. A scene may bake from thousands of boxes:
  // they are written in place rather than appended value by value.
  Vector3 corner[8];
  const int first = vertexCount();
  if (verts_.empty()) min_ = max_ = box.center + ax * -1.0f + ay * -1.0f + az * -1.0f;
  verts_.resize(verts_.size() + 8 * 3);
  float* v = verts_.data() + static_cast<std::size_t>(first) * 3;
  for (int i = 0; i < 8; ++i) {
    corner[i] =
        box.center + ax * ((i & 1) ? 1.0f : -1.0f) + ay * ((i & 2) ? 1.0f : -1.0f) + az * ((i & 4) ? 1.0f : -1.0f);
    min_ = Vector3::Min(min_, corner[i]);
    max_ = Vector3::Max(max_, corner[i]);
    *v++ = corner[i].x;
    *v++ = corner[i].y;
    *v++ = corner[i].z;
  }
  // Each face as four corner indices in order around it, with its outward direction.
  struct Face {
    int q[4];
    Vector3 out;
  };
  const Face faces[6] = {{{1, 3, 7, 5}, ax},  {{0, 4, 6, 2}, -ax}, {{2, 6, 7, 3}, ay},
                         {{0, 1, 5, 4}, -ay}, {{4, 5, 7, 6}, az},  {{0, 2, 3, 1}, -az}};
  tris_.resize(tris_.size() + 6 * 6);
  int* t = tris_.data() + tris_.size() - 6 * 6;
  for (const Face& f : faces) {
    int a = f.q[0], b = f.q[1], c = f.q[2], d = f.q[3];
    // Orient by geometry rather than by a fixed winding, so mirrored rotations stay correct.
    if (Vector3::Dot(Vector3::Cross(corner[b] - corner[a], corner[c] - corner[a]), f.out) < 0.0f) std::swap(b, d);
    for (int k : {a, b, c, a, c, d}) *t++ = first + k;
  }
}

void NavMeshGeometry::Reserve(int boxes) {
  verts_.reserve(verts_.size() + static_cast<std::size_t>(boxes) * 8 * 3);
  tris_.reserve(tris_.size() + static_cast<std::size_t>(boxes) * 12 * 3);
}

void NavMeshGeometry::Clear() {
  verts_.clear();
  tris_.clear();
  min_ = max_ = Vector3::zero();
}

}  // namespace engine
