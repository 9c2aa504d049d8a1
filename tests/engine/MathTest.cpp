/*
 * Checks rotations, damping, rounding and random ranges against known values and bounds. The tests
 * share no fixture, and vectors are mostly compared through ExpectNear. The random test seeds the
 * generator before drawing, so its outcome does not depend on test order.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies per component, not to the distance.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerRotationsFollowLeftHandedYUp) {
  struct Case {
    Vector3 euler, input, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down
      {{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{30, 45, 0}, Vector3::forward(), Vector3{0.6123724f, -0.5f, 0.6123724f}},
  };
  // The last case fixes the order, pitch before yaw: y = -sin 30 = -0.5 and x = z = cos 30 * sin
  // 45 = 0.612. Yaw first would give y = -0.354.
  for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(MathTest, EulerAnglesRoundTrip) {
  // Angles are non-negative because they are compared as returned, and pitch stays off 90, where
  // yaw and roll are not unique.
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 135, 0}, {350, 10, 5}, {0, 0, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q) << e;
    ExpectNear(q.eulerAngles(), e, 1e-2f);
  }
}

TEST(MathTest, LookRotationAndFromToPointWhereAsked) {
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {-3, 0.5f, 2}};
  for (Vector3 d : dirs) {
    ExpectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), d) * Vector3::up(), d.normalized());
  }
  // Opposite vectors have no unique rotation axis, so only the resulting direction is checked.
  ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
}

TEST(MathTest, SlerpAndAngleAxis) {
  Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, Vector3::up());
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Slerp(a, b, 1.0f), b);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b) << "t is clamped";
}

TEST(MathTest, SmoothDampApproachesWithoutOvershoot) {
  float v = 0.0f, x = 0.0f;
  // Ten seconds of frames; v carries the velocity from call to call.
  for (int i = 0; i < 600; ++i) {
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // One step of the documented formula: omega = 2/T, x = omega*dt, decay = 1/(1+x+0.48x^2+0.235x^3).
  Vector3 vel{};
  const Vector3 out = Vector3::SmoothDamp({0, 0, 0}, {1, 0, 0}, vel, 1.0f, 0.5f);
  const float k = 1.0f, decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const float temp = (0.0f + 2.0f * -1.0f) * 0.5f;  // (v + omega*change) * dt with change = -1
  // With k = 1, decay is 1/2.715 = 0.368 and temp is -1, so x is about 0.263.
  EXPECT_NEAR(out.x, 1.0f + (-1.0f + temp) * decay, 1e-5f);
}

TEST(MathTest, RoundToIntRoundsHalvesToEven) {
  // 1.5 and 2.5 both give 2, which rounding halves up would not.
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {150.75f, 151}, {-2.5f, -2}, {2.4f, 2}};
  for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
}

TEST(MathTest, RandomRangesHonourTheirBounds) {
  Random::InitState(7);
  bool sawLow = false, sawHighMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    // The int range excludes its upper bound; the float range may return it.
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    sawHighMinusOne |= v == 5;
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(4, 4), 4);
  Random::InitState(99);
  const int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a) << "seeded runs repeat";
}

}  // namespace
