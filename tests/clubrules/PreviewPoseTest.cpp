// Preview geometry: offsets scaled by the hit normal, machine turns, wall orientation, surface rules.
#include <gtest/gtest.h>

#include "club/placement/PreviewPose.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

TEST(PreviewPoseTest, OffsetIsScaledPerAxisByTheNormal) {
  const Vector3 offset{0.1f, 0.2f, 0.3f};
  EXPECT_EQ(PreviewPose::Position({1, 2, 3}, {0, 1, 0}, offset), Vector3(1, 2.2f, 3));
  EXPECT_EQ(PreviewPose::Position({1, 2, 3}, {-1, 0, 0}, offset), Vector3(0.9f, 2, 3));
  EXPECT_EQ(PreviewPose::Position({1, 2, 3}, {0, 0, -1}, offset), Vector3(1, 2, 2.7f));
}

TEST(PreviewPoseTest, MachineTurnsOnlyAboutTheVerticalAxis) {
  const Quaternion q = PreviewPose::MachineRotation(-135.0f);
  EXPECT_EQ(q * Vector3::up(), Vector3::up());
  const Vector3 f = q * Vector3::forward();
  EXPECT_NEAR(f.x, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(f.z, -std::sqrt(0.5f), 1e-5f);
}

struct WallCase {
  Vector3 normal;
  Vector3 expectedForward;
};

TEST(PreviewPoseTest, WallObjectFacesOutOfTheWall) {
  const WallCase cases[] = {
      {{1, 0, 0}, {1, 0, 0}},
      {{-1, 0, 0}, {-1, 0, 0}},
      {{0, 0, 1}, {0, 0, 1}},
      // Facing -z: a half turn about the vertical axis, so the object stays upright.
      {{0, 0, -1}, {0, 0, -1}},
      // Any normal leaning below -0.1 in z gets the same half turn, whatever its x.
      {Vector3(0.8f, 0, -0.6f), {0, 0, -1}},
  };
  for (const auto& c : cases) {
    const Quaternion q = PreviewPose::WallRotation(c.normal);
    EXPECT_EQ(q * Vector3::forward(), c.expectedForward) << c.normal;
    EXPECT_EQ(q * Vector3::up(), Vector3::up()) << c.normal;
  }
  EXPECT_EQ(PreviewPose::WallRotation({0, 0, -1}), Quaternion::Euler(0, 180, 0));
}

struct SurfaceCase {
  Vector3 normal;
  bool machine;
  bool wall;
};

TEST(PreviewPoseTest, SurfaceRules) {
  const SurfaceCase cases[] = {
      {{0, 1, 0}, true, false},
      {{0, -1, 0}, true, false},
      {Vector3(0, 0.9f, 0.43589f), true, false},
      {Vector3(0, 0.89f, 0.456f), false, false},
      {{1, 0, 0}, false, true},
      {Vector3(0.995f, 0.1f, 0), false, true},
      {Vector3(0.99f, 0.11f, 0), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PreviewPose::MachineSurfaceAccepts(c.normal), c.machine) << c.normal;
    EXPECT_EQ(PreviewPose::WallSurfaceAccepts(c.normal), c.wall) << c.normal;
  }
}

}  // namespace
