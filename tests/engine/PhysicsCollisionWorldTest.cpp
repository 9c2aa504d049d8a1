// The Bullet collision world on plain data: rays, trigger pairs, capsule sweeps and penetration.
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/CollisionWorld.h"

namespace engine {
namespace {

// The size is the full edge length, not half of it: a 1 m box at z = 2 has its front face at z =
// 1.5. The rigid body flag and the group keep the defaults of BodyDesc, so tests that need them
// set them on the result.
BodyDesc Box(Vector3 pos, Vector3 size, int layer = 0, bool trigger = false) {
  BodyDesc d;
  d.shape = ShapeDesc::Box(size);
  d.pose.position = pos;
  d.layer = layer;
  d.isTrigger = trigger;
  return d;
}

// All 32 layer bits set, so the mask itself filters nothing out.
constexpr std::uint32_t kAll = 0xFFFFFFFFu;

// Three boxes in a row on the +z axis, so a ray from the origin meets the trigger, then the wall,
// then the far box. Which one is reported depends on the filters alone.
class CollisionWorldRays : public ::testing::Test {
 protected:
  void SetUp() override {
    trigger = world.Add(Box({0, 0, 2}, {1, 1, 1}, 0, true));  // front face z = 1.5
    wall = world.Add(Box({0, 0, 5}, {2, 2, 2}, 0));           // front face z = 4
    far = world.Add(Box({0, 0, 10}, {2, 2, 2}, 8));           // front face z = 9
  }
  CollisionWorld world;
  BodyId trigger = 0, wall = 0, far = 0;
};

TEST_F(CollisionWorldRays, ClosestHitHonoursMaskTriggersAndDistance) {
  struct Case {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    float maxDistance;
    // Also the index into ids below, so the order there must match these numbers.
    int expected;  // 0 none, 1 trigger, 2 wall, 3 far
    float distance;
  };
  const Case cases[] = {
      {"triggers count", kAll, true, 100, 1, 1.5f},  {"triggers ignored", kAll, false, 100, 2, 4.0f},
      {"only layer 8", 1u << 8, true, 100, 3, 9.0f}, {"layer without shapes", 1u << 3, true, 100, 0, 0},
      {"too short", kAll, false, 3.9f, 0, 0},        {"just long enough", kAll, false, 4.01f, 2, 4.0f},
      {"layer 0 excluded", ~1u, true, 100, 3, 9.0f}, {"unbounded", kAll, false, Mathf::Infinity, 2, 4.0f},
  };
  // Slot 0 only fills the place of "none"; cases that expect nothing continue before it is read.
  const BodyId ids[] = {0, trigger, wall, far};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ray starts at the origin with a unit direction along z, so the hit distance and the z of
    // the hit point are the same number and both can be checked against c.distance.
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
    if (c.expected == 0) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    // The assertion comes before the dereferences below, since reading an empty optional is
    // undefined.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ids[c.expected]);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  }
}

// The ray starts at the centre of the wall, which spans z = 4 to 6. Leaving through the back face
// must not count either, so the first hit is the far box.
TEST_F(CollisionWorldRays, RayStartingInsideAShapeDoesNotHitIt) {
  auto hit = world.Raycast({0, 0, 5}, {0, 0, 1}, 100, kAll, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, far);
}

// Each step changes what stands first on the ray, so a result based on an old position, scale or
// body shows up as the wrong id.
TEST_F(CollisionWorldRays, FollowsPoseScaleAndRemoval) {
  Pose p;
  p.position = {0, 0, 20};
  p.scale = {1, 1, 4};  // wall becomes 8 deep: front face at z = 16
  // The wall's depth of 2 times 4 gives 8, half of it in front of z = 20. It now stands behind the
  // far box, whose face at z = 9 becomes the first hit.
  world.SetPose(wall, p);
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAll, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, far);
  world.Remove(far);
  hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAll, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, wall);
  EXPECT_NEAR(hit->distance, 16.0f, 1e-3f);
}

TEST(CollisionWorldShapes, RayHitsRotatedBoxSphereAndCapsuleAtTheirSurfaces) {
  CollisionWorld world;
  BodyDesc box = Box({0, 0, 10}, {2, 2, 2});
  box.pose.rotation = Quaternion::Euler(0, 45, 0);  // a corner towards the ray, at z = 10 - sqrt 2
  const BodyId b = world.Add(box);
  BodyDesc sphere;
  sphere.shape = ShapeDesc::Sphere(0.5f, {0, 1, 0});  // centre offset in local space
  // The local offset of +1 in y cancels the pose's -1, so the centre ends up at (5, 0, 4). A ray
  // at y = 0 goes through the middle and hits at 4 - 0.5 = 3.5; without the offset it would miss.
  sphere.pose.position = {5, -1, 4};
  const BodyId s = world.Add(sphere);
  BodyDesc capsule;
  capsule.shape = ShapeDesc::Capsule(0.5f, 3.0f, 0);  // along x, from x = -1.5 to 1.5
  capsule.pose.position = {0, 5, 0};
  const BodyId c = world.Add(capsule);

  // The faces beside the corner slope at 45 degrees, so a ray 0.3 to the side of the corner
  // travels 0.3 further: 10 - 1.414 + 0.3 = 8.886. Being on the +x side, it meets the face whose
  // normal points to +x and -z.
  auto hb = world.Raycast({0.3f, 0.5f, 0.0f}, {0, 0, 1}, 50, kAll, false);
  ASSERT_TRUE(hb);
  EXPECT_EQ(hb->body, b);
  EXPECT_NEAR(hb->distance, 10.0f - std::sqrt(2.0f) + 0.3f, 2e-3f);
  EXPECT_NEAR(hb->normal.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hb->normal.z, -std::sqrt(0.5f), 1e-3f);

  auto hs = world.Raycast({5, 0, 0}, {0, 0, 1}, 50, kAll, false);
  ASSERT_TRUE(hs);
  EXPECT_EQ(hs->body, s);
  EXPECT_NEAR(hs->distance, 3.5f, 1e-3f);

  auto hc = world.Raycast({1.4f, 0, 0}, {0, 1, 0}, 50, kAll, false);  // near the x end cap
  ASSERT_TRUE(hc);
  EXPECT_EQ(hc->body, c);
  // The height of 3 includes the caps, so the cap's centre is at x = 1.5 - 0.5 = 1. The ray is 0.4
  // beyond it, where the sphere reaches sqrt(0.25 - 0.16) = 0.3 below the axis, so the hit is at y
  // = 4.7.
  const float capY = 5.0f - std::sqrt(0.25f - 0.4f * 0.4f);
  EXPECT_NEAR(hc->point.y, capY, 2e-3f);
}

// The pair is set as (3, 7) and read as (7, 3), then reset in the other order, so both orders must
// lead to the same entry. Layer numbers outside 0 to 31 collide with nothing.
TEST(CollisionWorldLayers, MatrixIsSymmetricAndResettable) {
  LayerMatrix m;
  EXPECT_TRUE(m.Collide(3, 7));
  m.IgnoreLayerCollision(3, 7, true);
  EXPECT_FALSE(m.Collide(7, 3));
  EXPECT_TRUE(m.GetIgnoreLayerCollision(3, 7));
  EXPECT_EQ(m.CollisionMask(3) & (1u << 7), 0u);
  EXPECT_TRUE(m.Collide(3, 3));
  m.IgnoreLayerCollision(7, 3, false);
  EXPECT_TRUE(m.Collide(3, 7));
  EXPECT_FALSE(m.Collide(3, 32));
  EXPECT_FALSE(m.Collide(-1, 0));
}

// One row of the eligibility table. sameGroup matters only if both shapes have a rigid body,
// because a shape without one gets group 0.
struct PairCase {
  const char* name;
  bool triggerA, rbA, triggerB, rbB;
  bool ignoreLayers;
  bool sameGroup;
  bool expected;
};

// Taken together, the cases say that a pair counts if at least one shape is a trigger, at least
// one has a rigid body, their layers are not ignored and they do not belong to the same body.
class CollisionWorldTriggerRule : public ::testing::TestWithParam<PairCase> {};

TEST_P(CollisionWorldTriggerRule, PairReportedOnlyWhenEligible) {
  const PairCase& c = GetParam();
  CollisionWorld world;
  BodyDesc a = Box({0, 0, 0}, {1, 1, 1}, 1, c.triggerA);
  a.hasRigidbody = c.rbA;
  a.group = c.rbA ? 7u : 0u;
  // Unit boxes half a metre apart overlap by 0.5 m in each case, so only the flags, layers and
  // groups decide the outcome.
  BodyDesc b = Box({0.5f, 0, 0}, {1, 1, 1}, 2, c.triggerB);
  b.hasRigidbody = c.rbB;
  // Two shapes with the same group are parts of one rigid body; 7 against 9 makes them separate
  // bodies.
  b.group = c.rbB ? (c.sameGroup ? 7u : 9u) : 0u;
  if (c.ignoreLayers) world.layers().IgnoreLayerCollision(1, 2, true);
  const BodyId ia = world.Add(a);
  const BodyId ib = world.Add(b);
  std::vector<std::pair<BodyId, BodyId>> pairs;
  world.ComputeTriggerOverlaps(pairs);
  if (c.expected) {
    ASSERT_EQ(pairs.size(), 1u);
    // The lower id comes first in a pair, whichever of the two is the trigger.
    EXPECT_EQ(pairs[0], std::make_pair(std::min(ia, ib), std::max(ia, ib)));
  } else {
    EXPECT_TRUE(pairs.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionWorldTriggerRule,
    ::testing::Values(PairCase{"trigger with body vs static solid", true, true, false, false, false, false, true},
                      PairCase{"static trigger vs solid with body", true, false, false, true, false, false, true},
                      PairCase{"static trigger vs static solid", true, false, false, false, false, false, false},
                      PairCase{"two solids with bodies", false, true, false, true, false, false, false},
                      PairCase{"trigger vs trigger with body", true, true, true, false, false, false, true},
                      PairCase{"ignored layers", true, true, false, false, true, false, false},
                      PairCase{"same body", true, true, false, true, false, true, false}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so the spaces
      // of the readable names are replaced. The names must still differ after that.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(CollisionWorldTriggers, OverlapFollowsMotionAndFlagChanges) {
  CollisionWorld world;
  BodyDesc t = Box({0, 0, 0}, {1, 1, 1}, 0, true);
  t.hasRigidbody = true;
  const BodyId trig = world.Add(t);
  const BodyId solid = world.Add(Box({3, 0, 0}, {1, 1, 1}));
  std::vector<std::pair<BodyId, BodyId>> pairs;

  struct Step {
    float x;
    bool expected;
  };
  // Apart, just apart, touching, deep inside, swallowed whole, apart again.
  const Step steps[] = {{3.0f, false}, {1.02f, false}, {1.0f, true}, {0.3f, true}, {0.0f, true}, {2.5f, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.x);
    Pose p;
    p.position = {s.x, 0, 0};
    // At x = 0 the solid shrinks to half size and lies wholly inside the trigger, with no surfaces
    // crossing. The next step passes a full pose again, which restores the scale.
    p.scale = s.x == 0.0f ? Vector3{0.5f, 0.5f, 0.5f} : Vector3::one();
    world.SetPose(solid, p);
    // The same vector is passed in each step, so the size checks hold only if the call replaces
    // the old contents instead of appending.
    world.ComputeTriggerOverlaps(pairs);
    EXPECT_EQ(pairs.size(), s.expected ? 1u : 0u);
  }
  // Overlapping again, then the trigger flag goes: no stale pair survives.
  world.SetPose(solid, Pose{});
  world.ComputeTriggerOverlaps(pairs);
  ASSERT_EQ(pairs.size(), 1u);
  world.SetTrigger(trig, false);
  world.ComputeTriggerOverlaps(pairs);
  EXPECT_TRUE(pairs.empty());
}

// Pairs of bodies that stayed where they were keep their last answer without a new contact test;
// each way a pair can change while it is not tested must still be seen when it is tested again.
TEST(CollisionWorldTriggers, IdlePairsKeepTheirAnswerUntilSomethingChanges) {
  struct Case {
    const char* name;
    // Applied while the pair is left out (layers ignored or trigger flag off), before it counts again.
    void (*whileLeftOut)(CollisionWorld&, BodyId solid);
    bool viaFlag;  // left out by the trigger flag instead of the layer matrix
    bool expected;
  };
  // A ball by the trigger's edge: the bounds overlap, the shapes do not touch (0.35 m from the edge, radius 0.3).
  const auto moveToCorner = [](CollisionWorld& w, BodyId solid) {
    Pose p;
    // The box corner is at (1, 1), so the ball's centre is sqrt(0.25² + 0.25²) = 0.354 from it,
    // more than the radius. Its bounds begin at 0.95 and still overlap the box, so the pair stays
    // a candidate and only a real contact test can reject it.
    p.position = {1.25f, 1.25f, 0};
    w.SetPose(solid, p);
  };
  const Case cases[] = {
      {"nothing changes", [](CollisionWorld&, BodyId) {}, false, true},
      {"moved away while its layers were ignored", moveToCorner, false, false},
      {"moved away while the trigger was off", moveToCorner, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollisionWorld world;
    BodyDesc t = Box({0, 0, 0}, {2, 2, 2}, 1, true);
    const BodyId trig = world.Add(t);
    BodyDesc s;
    s.shape = ShapeDesc::Sphere(0.3f);
    s.pose.position = {0.5f, 0, 0};
    s.layer = 2;
    // Only the ball has a rigid body, which is enough to make the pair eligible. The layers 1 and
    // 2 are the ones that the matrix switches below.
    s.hasRigidbody = true;
    const BodyId solid = world.Add(s);
    std::vector<std::pair<BodyId, BodyId>> pairs;
    for (int round = 0; round < 3; ++round) {  // untouched rounds keep the pair
      world.ComputeTriggerOverlaps(pairs);
      ASSERT_EQ(pairs.size(), 1u) << "round " << round;
    }
    if (c.viaFlag) world.SetTrigger(trig, false);
    else world.layers().IgnoreLayerCollision(1, 2, true);
    world.ComputeTriggerOverlaps(pairs);
    EXPECT_TRUE(pairs.empty());
    c.whileLeftOut(world, solid);
    // This query takes in the move while the pair is left out. When the pair counts again, nothing
    // has moved since the last query, so an answer kept from the earlier rounds would be wrong.
    world.ComputeTriggerOverlaps(pairs);
    EXPECT_TRUE(pairs.empty());
    if (c.viaFlag) world.SetTrigger(trig, true);
    else world.layers().IgnoreLayerCollision(1, 2, false);
    world.ComputeTriggerOverlaps(pairs);
    EXPECT_EQ(pairs.size(), c.expected ? 1u : 0u);
  }
}

class CollisionWorldCapsule : public ::testing::Test {
 protected:
  void SetUp() override {
    floor = world.Add(Box({0, -0.5f, 0}, {20, 1, 20}));
    wall = world.Add(Box({0, 1.5f, 5}, {10, 3, 0.2f}));  // face towards -z at z = 4.9
    world.Add(Box({0, 1, 2}, {2, 2, 0.5f}, 0, true));    // a trigger in the way
  }
  CollisionWorld world;
  // Radius 0.4 and full height 1.8, caps included: with its centre at y = 0.9 the capsule just
  // rests on the floor.
  CapsuleQuery capsule{0.4f, 1.8f};
  BodyId floor = 0, wall = 0;
};

TEST_F(CollisionWorldCapsule, SweepStopsAtWallAndIgnoresTriggersAndFloorContact) {
  // Resting exactly on the floor (bottom at y = 0) and moving towards the wall.
  auto hit = world.SweepCapsule(capsule, {0, 0.9f, 0}, {0, 0.9f, 10}, kAll, {});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, wall);
  // The distance is how far the centre travels, so the radius is taken off the distance to the
  // wall's face.
  EXPECT_NEAR(hit->distance, 4.9f - 0.4f, 0.01f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

// The capsule already touches the wall. Contact alone must not block it, or a character could not
// slide along a wall or step back; only the diagonal move, which has a part towards the wall, is a
// hit.
TEST_F(CollisionWorldCapsule, SweepAlongOrAwayFromAWallIsFree) {
  const Vector3 touching{0, 0.9f, 4.9f - 0.4f};
  EXPECT_FALSE(world.SweepCapsule(capsule, touching, touching + Vector3{3, 0, 0}, kAll, {}));
  EXPECT_FALSE(world.SweepCapsule(capsule, touching, touching + Vector3{0, 0, -3}, kAll, {}));
  EXPECT_TRUE(world.SweepCapsule(capsule, touching, touching + Vector3{1, 0, 1}, kAll, {}));
}

TEST_F(CollisionWorldCapsule, SweepSkipsMaskedAndIgnoredBodies) {
  world.SetLayer(wall, 5);
  EXPECT_FALSE(world.SweepCapsule(capsule, {0, 0.9f, 0}, {0, 0.9f, 10}, ~(1u << 5), {}));
  // The last argument names a body to ignore and a group to ignore. Here the wall is skipped by
  // its id, below by its group 42; group 41 does not match, so the wall blocks again.
  EXPECT_FALSE(world.SweepCapsule(capsule, {0, 0.9f, 0}, {0, 0.9f, 10}, kAll, {wall, 0}));
  world.SetRigidbody(wall, true, 42);
  EXPECT_FALSE(world.SweepCapsule(capsule, {0, 0.9f, 0}, {0, 0.9f, 10}, kAll, {0, 42}));
  EXPECT_TRUE(world.SweepCapsule(capsule, {0, 0.9f, 0}, {0, 0.9f, 10}, kAll, {0, 41}));
}

TEST_F(CollisionWorldCapsule, PenetrationGivesThePushOut) {
  std::vector<Penetration> out;
  // The capsule also rests exactly on the floor here, yet a single result is expected: contact
  // without depth is not a penetration.
  world.ComputePenetrations(capsule, {0, 0.9f, 4.9f - 0.3f}, kAll, {}, out);  // 0.1 into the wall
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].body, wall);
  EXPECT_NEAR(out[0].depth, 0.1f, 0.01f);
  EXPECT_NEAR(out[0].normal.z, -1.0f, 0.01f);

  // The lowest point is at 0.85 - 0.9 = -0.05. The vector still holds the wall from the query
  // before, so the size check also shows that it is cleared first.
  world.ComputePenetrations(capsule, {0, 0.85f, 0}, kAll, {}, out);  // 5 cm into the floor
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].body, floor);
  EXPECT_NEAR(out[0].depth, 0.05f, 0.01f);
  EXPECT_NEAR(out[0].normal.y, 1.0f, 0.01f);

  // Raised 10 cm above the floor, the capsule touches nothing, and the earlier result must be
  // gone.
  world.ComputePenetrations(capsule, {0, 1.0f, 0}, kAll, {}, out);
  EXPECT_TRUE(out.empty());
}

TEST(CollisionWorldBounds, QueryBoundsFindsShapesByBroadphase) {
  CollisionWorld world;
  const BodyId a = world.Add(Box({0, 0, 0}, {1, 1, 1}));
  world.Add(Box({10, 0, 0}, {1, 1, 1}));
  // Spans z = 0.5 to 1.5 and so reaches into the queried box, which ends at z = 1. Only the
  // trigger argument decides whether it is found.
  const BodyId t = world.Add(Box({0, 0, 1}, {1, 1, 1}, 0, true));
  std::vector<BodyId> out;
  world.QueryBounds({{-1, -1, -1}, {1, 1, 1}}, kAll, false, out);
  EXPECT_EQ(out, std::vector<BodyId>{a});
  world.QueryBounds({{-1, -1, -1}, {1, 1, 1}}, kAll, true, out);
  EXPECT_EQ(out, (std::vector<BodyId>{a, t}));
  const Bounds3 b = world.GetBounds(a);
  EXPECT_NEAR(b.min.x, -0.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 0.5f, 1e-4f);
}

// Bodies reach the broadphase in batches at the next query; between their adding and that query
// they may move, change or go, and what a query finds is as if each change had happened at once.
TEST(CollisionWorldBatches, ChangesBeforeTheFirstQueryCount) {
  CollisionWorld world;
  const BodyId moved = world.Add(Box({0, 0, 5}, {2, 2, 2}));
  world.SetPose(moved, Pose{{0, 0, 8}, Quaternion::identity(), Vector3::one()});
  // Had the removal been lost, this box would be the first hit at z = 2.
  const BodyId gone = world.Add(Box({0, 0, 3}, {2, 2, 2}));
  world.Remove(gone);
  const BodyId reused = world.Add(Box({0, 0, 20}, {2, 2, 2}, 5));  // takes the removed one's id
  // With the id in use again, the pending removal must not take the new body with it, nor may the
  // old shape appear under this id.
  EXPECT_EQ(reused, gone);
  world.SetLayer(reused, 6);
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAll, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, moved);
  EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
  // The mask leaves out the moved box on layer 0 and finds the other only if the change from layer
  // 5 to 6 was taken in.
  hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 6, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, reused);
  std::vector<BodyId> out;
  world.QueryBounds({{-1, -1, -1}, {1, 1, 30}}, kAll, false, out);
  EXPECT_EQ(out, (std::vector<BodyId>{moved, reused}));
}

// The boxes stand in rows of 64, 3 m apart and 1 m wide, so a ray straight down can meet only the
// box under it. The indices tried include the first, the end of one row and start of the next (63,
// 64), and the last.
TEST(CollisionWorldBatches, ThousandsAddedInARowAreAllFound) {
  CollisionWorld world;
  std::vector<BodyId> ids;
  for (int i = 0; i < 4000; ++i)
    ids.push_back(world.Add(Box({3.0f * static_cast<float>(i % 64), 0, 3.0f * static_cast<float>(i / 64)}, {1, 1, 1})));
  for (int i : {0, 1, 63, 64, 2047, 3999}) {
    SCOPED_TRACE(i);
    const Vector3 above{3.0f * static_cast<float>(i % 64), 5, 3.0f * static_cast<float>(i / 64)};
    const auto hit = world.Raycast(above, {0, -1, 0}, 10, kAll, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ids[static_cast<std::size_t>(i)]);
  }
  std::vector<BodyId> out;
  world.QueryBounds({{-10, -10, -10}, {1000, 10, 1000}}, kAll, false, out);
  EXPECT_EQ(out.size(), ids.size());
}

// A large batch finds its bodiless shapes' pairs against the bodies with a rigid body only: the
// contacts are those of the same shapes added one at a time, with a query after each.
TEST(CollisionWorldBatches, ContactsOfABatchAreThoseOfShapesAddedOneByOne) {
  struct Case {
    const char* name;
    int bodiesBefore;  // moving bodies already in the world
    int bodiesInBatch;
  };
  const Case cases[] = {{"no bodies", 0, 0}, {"bodies before", 3, 0}, {"bodies in the batch", 1, 2},
                        {"more bodies than the short list takes", 70, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollisionWorld batched, single;
    std::vector<std::pair<BodyId, BodyId>> expected, got;
    // Bodies are 1.2 m wide and 1.5 m apart, so they do not touch each other; their pairs come
    // from the small shapes around them. Even numbers are triggers, and the group follows from the
    // number, so bodies with different numbers count as separate.
    const auto body = [](int i) {
      BodyDesc d = Box({1.5f * static_cast<float>(i % 9), 0, 1.5f * static_cast<float>(i / 9)}, {1.2f, 1, 1.2f}, 0,
                       i % 2 == 0);
      d.hasRigidbody = true;
      d.group = 100u + static_cast<std::uint32_t>(i);
      return d;
    };
    for (int i = 0; i < c.bodiesBefore; ++i) {
      batched.Add(body(i));
      single.Add(body(i));
    }
    // This query brings the earlier bodies into the broadphase, so the 300 shapes added next form
    // a batch of their own.
    batched.ComputeTriggerOverlaps(got);
    for (int i = 0; i < 300; ++i) {
      // Picks i = 50, then 150, for as many bodies as the case asks for.
      const bool isBody = i % 100 == 50 && i / 100 < c.bodiesInBatch;
      // Shapes without a body are 0.5 m wide and 0.7 m apart, so neighbours do not touch. Every
      // third number gives a trigger.
      const BodyDesc d = isBody ? body(i) : Box({0.7f * static_cast<float>(i % 20), 0, 0.7f * static_cast<float>(i / 20)},
                                                {0.5f, 1, 0.5f}, 0, i % 3 == 0);
      batched.Add(d);
      single.Add(d);
      // A query after each shape keeps this world from collecting a batch, which makes it the
      // reference for the other.
      single.ComputeTriggerOverlaps(expected);
    }
    batched.ComputeTriggerOverlaps(got);
    // Compares the order of the pairs as well as the pairs themselves.
    EXPECT_EQ(got, expected);
    // Keeps the comparison from passing on two empty lists. Without bodies no pair is eligible, so
    // nothing is asserted there.
    if (c.bodiesBefore + c.bodiesInBatch > 0) {
      EXPECT_FALSE(expected.empty());
    }
    // The pairs stay right as a body moves on.
    for (CollisionWorld* w : {&batched, &single}) w->SetPose(1, Pose{{3, 0, 3}, Quaternion::identity(), Vector3::one()});
    batched.ComputeTriggerOverlaps(got);
    single.ComputeTriggerOverlaps(expected);
    EXPECT_EQ(got, expected);
    // Shapes of the batch still move and go, and every query finds what it finds one by one.
    for (CollisionWorld* w : {&batched, &single}) {
      // Moves one shape of the batch out past the rows to z = 30 and removes its neighbour by id,
      // in both worlds alike.
      w->SetPose(static_cast<BodyId>(c.bodiesBefore + 40), Pose{{2, 0, 30}, Quaternion::identity(), Vector3::one()});
      w->Remove(static_cast<BodyId>(c.bodiesBefore + 41));
    }
    batched.ComputeTriggerOverlaps(got);
    single.ComputeTriggerOverlaps(expected);
    EXPECT_EQ(got, expected);
    for (int x = -1; x < 16; ++x) {
      for (const bool triggers : {false, true}) {
        // The height of 0.2 lies within the 1 m high shapes, and the slight slant lets a ray drift
        // across columns instead of running along a single one.
        const Vector3 from{0.7f * static_cast<float>(x) + 0.1f, 0.2f, -5};
        const auto a = batched.Raycast(from, {0.05f, 0, 1}, 100, kAll, triggers);
        const auto b = single.Raycast(from, {0.05f, 0, 1}, 100, kAll, triggers);
        // Must stop the test on a mismatch, since b is dereferenced below after checking only a.
        ASSERT_EQ(a.has_value(), b.has_value()) << x;
        if (a) {
          EXPECT_EQ(a->body, b->body) << x;
        }
      }
    }
    std::vector<BodyId> inBatched, inSingle;
    batched.QueryBounds({{2, -1, 2}, {9, 1, 12}}, kAll, true, inBatched);
    single.QueryBounds({{2, -1, 2}, {9, 1, 12}}, kAll, true, inSingle);
    EXPECT_EQ(inBatched, inSingle);
    // As with the pairs, two empty results would agree without showing anything.
    EXPECT_FALSE(inBatched.empty());
  }
}

}  // namespace
}  // namespace engine
