// Image triangles: fills cover the share they should, nine-slices keep their borders.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/ui/ImageGeometry.h"

using engine::Image;
using frontend::BuildImage;
using frontend::ImageShape;
using frontend::ImageVertex;

namespace {

// Counter-clockwise triangles add to the total and clockwise ones subtract from it, with y
// pointing up. Overlapping triangles count twice, and an empty list gives 0.
double SignedArea(const std::vector<ImageVertex>& tris) {
  double area = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const ImageVertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
    // Half the cross product of two edges: (0,0), (1,0), (0,1) gives 0.5 * (1 * 1 - 0 * 0) = 0.5.
    area += 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

// True when at least one triangle holds the point. This relies on counter-clockwise winding:
// inside a clockwise triangle the sides come out negative. A point exactly on an edge counts as
// covered.
bool Covers(const std::vector<ImageVertex>& tris, float x, float y) {
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const ImageVertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
    // Positive when (x, y) lies to the left of the line from p to q, zero when it is on it.
    auto side = [&](const ImageVertex& p, const ImageVertex& q) {
      return (q.x - p.x) * (y - p.y) - (x - p.x) * (q.y - p.y);
    };
    if (side(a, b) >= 0 && side(b, c) >= 0 && side(c, a) >= 0) return true;
  }
  return false;
}

// Rectangle, sprite and border sizes keep their defaults, so only the fill settings differ between
// cases.
ImageShape Filled(Image::FillMethod method, int origin, bool clockwise, float amount) {
  ImageShape s;
  s.type = Image::Type::Filled;
  s.fillMethod = method;
  s.fillOrigin = origin;
  s.fillClockwise = clockwise;
  s.fillAmount = amount;
  return s;
}

struct FillCase {
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  double area;  // of the unit rectangle
};

class FillArea : public ::testing::TestWithParam<FillCase> {};

// The total alone could hide a clockwise triangle made up for by extra area elsewhere, so each
// triangle is also measured by itself. The -1e-6 lets zero-area triangles and rounding pass.
TEST_P(FillArea, CoversTheExpectedShareCounterClockwise) {
  const FillCase& c = GetParam();
  std::vector<ImageVertex> tris;
  BuildImage(Filled(c.method, c.origin, c.clockwise, c.amount), tris);
  EXPECT_NEAR(SignedArea(tris), c.area, 1e-4);
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    std::vector<ImageVertex> one(tris.begin() + static_cast<long>(i), tris.begin() + static_cast<long>(i) + 3);
    EXPECT_GE(SignedArea(one), -1e-6) << "triangle " << i / 3 << " winds clockwise";
  }
}

using FM = Image::FillMethod;
// Straight fills cover their amount directly. Half a Radial90 fill ends on the square's diagonal
// and half a Radial180 fill on its midline, so both cover 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillArea,
    ::testing::Values(FillCase{FM::Horizontal, 0, true, 0.3f, 0.3}, FillCase{FM::Horizontal, 1, true, 0.3f, 0.3},
                      FillCase{FM::Vertical, 0, true, 0.7f, 0.7}, FillCase{FM::Horizontal, 0, true, 0.0f, 0.0},
                      // By symmetry of the square about its centre: a half turn covers half of it, a
                      // quarter turn a quarter, whichever side it starts from.
                      FillCase{FM::Radial360, 0, true, 0.5f, 0.5}, FillCase{FM::Radial360, 1, false, 0.25f, 0.25},
                      FillCase{FM::Radial360, 3, true, 1.0f, 1.0}, FillCase{FM::Radial360, 2, true, 0.0f, 0.0},
                      FillCase{FM::Radial180, 0, true, 0.5f, 0.5}, FillCase{FM::Radial180, 2, false, 1.0f, 1.0},
                      FillCase{FM::Radial90, 0, true, 0.5f, 0.5}, FillCase{FM::Radial90, 3, false, 1.0f, 1.0}));

// Area cannot tell one side from the other, so each shape is probed at one point that must be
// filled and one that must not. A quarter Horizontal fill from the right spans x 0.75 to 1, which
// takes in 0.9 and leaves out 0.1.
TEST(ImageGeometry, FillsStartAtTheirOriginAndTurnTheirWay) {
  struct Case {
    ImageShape shape;
    float inX, inY, outX, outY;
  };
  const Case cases[] = {
      {Filled(FM::Horizontal, 1, true, 0.25f), 0.9f, 0.5f, 0.1f, 0.5f},  // from the right
      {Filled(FM::Vertical, 1, true, 0.25f), 0.5f, 0.9f, 0.5f, 0.1f},    // from the top
      // From the bottom, clockwise: towards the left first.
      {Filled(FM::Radial360, 0, true, 0.25f), 0.2f, 0.3f, 0.8f, 0.3f},
      {Filled(FM::Radial360, 0, false, 0.25f), 0.8f, 0.3f, 0.2f, 0.3f},
      // From the top, clockwise: towards the right.
      {Filled(FM::Radial360, 2, true, 0.25f), 0.8f, 0.7f, 0.2f, 0.7f},
      // Radial 90 from the bottom-left corner, clockwise: from the top edge down.
      {Filled(FM::Radial90, 0, true, 0.5f), 0.2f, 0.8f, 0.8f, 0.2f},
  };
  for (const Case& c : cases) {
    std::vector<ImageVertex> tris;
    BuildImage(c.shape, tris);
    EXPECT_TRUE(Covers(tris, c.inX, c.inY)) << static_cast<int>(c.shape.fillMethod) << " origin " << c.shape.fillOrigin;
    EXPECT_FALSE(Covers(tris, c.outX, c.outY))
        << static_cast<int>(c.shape.fillMethod) << " origin " << c.shape.fillOrigin;
  }
}

TEST(ImageGeometry, NineSliceKeepsBordersAndStretchesTheMiddle) {
  ImageShape s;
  s.type = Image::Type::Sliced;
  s.rectWidth = 200, s.rectHeight = 100;
  s.spriteWidth = 40, s.spriteHeight = 40;
  s.borders[0] = 10, s.borders[1] = 10, s.borders[2] = 10, s.borders[3] = 10;
  std::vector<ImageVertex> tris;
  BuildImage(s, tris);
  // Nine patches of two triangles with three vertices each: 54.
  ASSERT_EQ(tris.size(), 9u * 6u);
  EXPECT_NEAR(SignedArea(tris), 1.0, 1e-5);
  // The left border is 10 units of 200 wide on screen and 10 of 40 pixels in the sprite.
  bool sawBorder = false;
  // The border's inner edge lies at x = 10 / 200 = 0.05 of the rectangle and must sample u = 10 /
  // 40 = 0.25 of the sprite.
  for (const ImageVertex& v : tris)
    if (std::fabs(v.x - 0.05f) < 1e-5f) {
      sawBorder = true;
      EXPECT_NEAR(v.u, 0.25f, 1e-5f);
    }
  // Without this flag the loop would pass even if no vertex lay on the border's edge.
  EXPECT_TRUE(sawBorder);
}

// A square sprite in a 200 x 100 rectangle is fitted to 100 x 100. That is half the area, from x
// 0.25 to 0.75, so 0.1 stays empty.
TEST(ImageGeometry, PreserveAspectCentresTheSprite) {
  ImageShape s;
  s.preserveAspect = true;
  s.rectWidth = 200, s.rectHeight = 100;
  s.spriteWidth = 50, s.spriteHeight = 50;
  std::vector<ImageVertex> tris;
  BuildImage(s, tris);
  EXPECT_NEAR(SignedArea(tris), 0.5, 1e-5);
  EXPECT_TRUE(Covers(tris, 0.5f, 0.5f));
  EXPECT_FALSE(Covers(tris, 0.1f, 0.5f));
}

}  // namespace
