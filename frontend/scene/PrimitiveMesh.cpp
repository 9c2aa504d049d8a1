#include "frontend/scene/PrimitiveMesh.h"

#include <cmath>

namespace frontend {
namespace {

constexpr float kPi = 3.14159265358979f;
// Round shapes: segments around the axis, rings from pole to pole of a sphere.
struct Detail {
  int segments, rings;
};
constexpr Detail kFull{16, 10};
constexpr Detail kCoarse{8, 6};

struct V3 {
  float x, y, z;
};

void Push(MeshData& m, V3 p, V3 n, float u, float v) {
  m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
}

// A flat face from its centre, half-extent axes towards the viewer's right and up (as seen from
// outside) and its outward normal.
void Face(MeshData& m, V3 c, V3 right, V3 up, V3 n) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  auto corner = [&](float su, float sv) {
    return V3{c.x + right.x * su + up.x * sv, c.y + right.y * su + up.y * sv, c.z + right.z * su + up.z * sv};
  };
  Push(m, corner(-1, -1), n, 0, 0);
  Push(m, corner(1, -1), n, 1, 0);
  Push(m, corner(1, 1), n, 1, 1);
  Push(m, corner(-1, 1), n, 0, 1);
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// The same face as a grid of n x n cells, so that lights computed at the vertices still fall
// off across a large floor.
void GridFace(MeshData& m, V3 c, V3 right, V3 up, V3 n, int cells) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      const float su = -1.0f + 2.0f * static_cast<float>(i) / cells, sv = -1.0f + 2.0f * static_cast<float>(j) / cells;
      Push(m, {c.x + right.x * su + up.x * sv, c.y + right.y * su + up.y * sv, c.z + right.z * su + up.z * sv}, n,
           static_cast<float>(i) / cells, static_cast<float>(j) / cells);
    }
  const auto stride = static_cast<std::uint32_t>(cells + 1);
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
      for (std::uint32_t k : {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride}) m.indices.push_back(k);
    }
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  Face(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  Face(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  Face(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  Face(m, {0, -h, 0}, {-h, 0, 0}, {0, 0, h}, {0, -1, 0});
  Face(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  Face(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  return m;
}

// One ring of a surface of revolution about y: height, radius, the normal's radial and vertical
// parts, and texture v.
struct Ring {
  float y, radius, nr, ny, v;
};

// Rings from bottom to top. The angle grows to the right of a viewer outside, so a step along a
// ring then a step up runs counter-clockwise.
void Revolve(MeshData& m, const std::vector<Ring>& rings, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Ring& r : rings)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / segments;
      const float cx = std::cos(a), sz = std::sin(a);
      Push(m, {r.radius * cx, r.y, r.radius * sz}, {r.nr * cx, r.ny, r.nr * sz}, static_cast<float>(s) / segments,
           r.v);
    }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      const std::uint32_t b = a + 1, up = a + stride, upRight = up + 1;
      for (std::uint32_t i : {a, b, upRight, a, upRight, up}) m.indices.push_back(i);
    }
}

void Disc(MeshData& m, float y, float radius, bool facingUp, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const float ny = facingUp ? 1.0f : -1.0f;
  Push(m, {0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / segments;
    Push(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}, 0.5f + 0.5f * std::cos(a),
         0.5f + 0.5f * std::sin(a));
  }
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s), b = a + 1;
    // The angle turns counter-clockwise seen from above, clockwise seen from below.
    if (facingUp) {
      for (std::uint32_t i : {centre, a, b}) m.indices.push_back(i);
    } else {
      for (std::uint32_t i : {centre, b, a}) m.indices.push_back(i);
    }
  }
}

MeshData Sphere(Detail d) {
  MeshData m;
  std::vector<Ring> rings;
  for (int r = 0; r <= d.rings; ++r) {
    const float phi = -0.5f * kPi + kPi * static_cast<float>(r) / d.rings;
    rings.push_back(
        {0.5f * std::sin(phi), 0.5f * std::cos(phi), std::cos(phi), std::sin(phi), static_cast<float>(r) / d.rings});
  }
  Revolve(m, rings, d.segments);
  return m;
}

MeshData Cylinder(Detail d) {
  MeshData m;
  Revolve(m, {{-1, 0.5f, 1, 0, 0}, {1, 0.5f, 1, 0, 1}}, d.segments);
  Disc(m, 1, 0.5f, true, d.segments);
  Disc(m, -1, 0.5f, false, d.segments);
  return m;
}

MeshData Capsule(Detail d) {
  MeshData m;
  std::vector<Ring> rings;
  const int half = d.rings / 2;
  // Hemispheres of radius 0.5 centred at y = -0.5 and +0.5; the straight part joins them.
  for (int r = 0; r <= half; ++r) {
    const float phi = -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / half;
    rings.push_back({-0.5f + 0.5f * std::sin(phi), 0.5f * std::cos(phi), std::cos(phi), std::sin(phi),
                     0.25f * static_cast<float>(r) / half});
  }
  for (int r = 0; r <= half; ++r) {
    const float phi = 0.5f * kPi * static_cast<float>(r) / half;
    rings.push_back({0.5f + 0.5f * std::sin(phi), 0.5f * std::cos(phi), std::cos(phi), std::sin(phi),
                     0.75f + 0.25f * static_cast<float>(r) / half});
  }
  Revolve(m, rings, d.segments);
  return m;
}

}  // namespace

MeshData BuildPrimitive(engine::PrimitiveType type, bool coarse) {
  const Detail d = coarse ? kCoarse : kFull;
  MeshData m;
  switch (type) {
    case engine::PrimitiveType::Box:
      return Box();
    case engine::PrimitiveType::Cylinder:
      return Cylinder(d);
    case engine::PrimitiveType::Capsule:
      return Capsule(d);
    case engine::PrimitiveType::Sphere:
      return Sphere(d);
    case engine::PrimitiveType::Quad:
      Face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      return m;
    case engine::PrimitiveType::Plane:
      GridFace(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}, 10);
      return m;
  }
  return Box();
}

}  // namespace frontend
