// The built-in primitives have the documented sizes, unit normals and one consistent winding.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/scene/PrimitiveMesh.h"

using engine::PrimitiveType;

namespace {

// One shape to build and the bounds it must fill. The same checks run on full and coarse versions,
// so a coarse mesh may drop triangles but not shrink.
struct PrimitiveCase {
  PrimitiveType type;
  // Half extents around the origin: a cylinder's halfY of 1 means it spans -1 to 1, two units
  // high. A flat shape has 0 on its thin axis.
  float halfX, halfY, halfZ;  // bounds
  bool coarse = false;
};

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, HasItsSizeUnitNormalsAndOutwardFrontFaces) {
  const PrimitiveCase& c = GetParam();
  const frontend::MeshData m = frontend::BuildPrimitive(c.type, c.coarse);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // The bounds start inside out, so the first vertex replaces both ends on each axis.
  float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
  for (const auto& v : m.vertices) {
    const float len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
    EXPECT_NEAR(len, 1.0f, 1e-4f);
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v.position[k]), hi[k] = std::max(hi[k], v.position[k]);
  }
  const float half[3] = {c.halfX, c.halfY, c.halfZ};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], -half[k], 1e-4f) << "axis " << k;
    EXPECT_NEAR(hi[k], half[k], 1e-4f) << "axis " << k;
  }
  // Counter-clockwise seen from outside in a left-handed frame: the usual cross product of the
  // edges points against the outward normal.
  int outward = 0, degenerate = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const auto& a = m.vertices[m.indices[i]].position;
    const auto& b = m.vertices[m.indices[i + 1]].position;
    const auto& d = m.vertices[m.indices[i + 2]].position;
    // Both edges start at the triangle's first corner, which keeps the sign of their cross product
    // tied to the index order.
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    // The three corner normals are summed rather than averaged, because only the sign of the dot
    // product matters. On curved shapes the sum points roughly out of the triangle's middle.
    float vn[3] = {0, 0, 0};
    for (std::size_t k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) vn[j] += m.vertices[m.indices[i + k]].normal[j];
    // The length of the cross product is twice the triangle's area, which is near zero when two
    // corners coincide.
    const float area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // For a quad facing -Z with corners (0,0,0), (1,0,0), (0,1,0), the cross product is (0,0,1)
    // and the summed normals (0,0,-3). The dot product is -3, so the winding passes; swapping two
    // corners would give +3 and be counted.
    const float dot = n[0] * vn[0] + n[1] * vn[1] + n[2] * vn[2];
    // Slivers are sorted out first, since their cross product is too small for its sign to mean
    // anything. The limit below is strict: of 60 triangles, 11 may collapse but not 12.
    if (area < 1e-6f)
      ++degenerate;  // the slivers at a sphere's poles
    else if (dot > 0)
      ++outward;
  }
  EXPECT_EQ(outward, 0) << "triangles wound the other way";
  // Only the pole rows may collapse: a sixth of a coarse sphere, a tenth of a full one.
  EXPECT_LT(degenerate * 5, static_cast<int>(m.indices.size() / 3)) << "only the pole rows may collapse";
}

// The last three rows repeat the round shapes with the coarse flag set and the same bounds, so
// both levels of detail must reach the full extent on every axis.
INSTANTIATE_TEST_SUITE_P(Cases, Primitive,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, 0.5f, 0.5f, 0.5f},
                                           PrimitiveCase{PrimitiveType::Cylinder, 0.5f, 1.0f, 0.5f},
                                           PrimitiveCase{PrimitiveType::Capsule, 0.5f, 1.0f, 0.5f},
                                           PrimitiveCase{PrimitiveType::Sphere, 0.5f, 0.5f, 0.5f},
                                           PrimitiveCase{PrimitiveType::Quad, 0.5f, 0.5f, 0.0f},
                                           PrimitiveCase{PrimitiveType::Plane, 5.0f, 0.0f, 5.0f},
                                           PrimitiveCase{PrimitiveType::Cylinder, 0.5f, 1.0f, 0.5f, true},
                                           PrimitiveCase{PrimitiveType::Capsule, 0.5f, 1.0f, 0.5f, true},
                                           PrimitiveCase{PrimitiveType::Sphere, 0.5f, 0.5f, 0.5f, true}));

TEST(Primitive, CoarseRoundShapesHaveFewerThanHalfTheTriangles) {
  for (const PrimitiveType type : {PrimitiveType::Cylinder, PrimitiveType::Capsule, PrimitiveType::Sphere}) {
    // Index counts stand in for triangle counts, as the factor of three is on both sides of the
    // comparison.
    const auto full = frontend::BuildPrimitive(type).indices.size();
    const auto coarse = frontend::BuildPrimitive(type, true).indices.size();
    EXPECT_LE(coarse * 2, full) << engine::ToString(type);
  }
}

TEST(Primitive, QuadFacesMinusZAndPlaneFacesUp) {
  for (const auto& v : frontend::BuildPrimitive(PrimitiveType::Quad).vertices) EXPECT_FLOAT_EQ(v.normal[2], -1.0f);
  for (const auto& v : frontend::BuildPrimitive(PrimitiveType::Plane).vertices) EXPECT_FLOAT_EQ(v.normal[1], 1.0f);
}

}  // namespace
