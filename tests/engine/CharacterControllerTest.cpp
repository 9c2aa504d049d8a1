// The player's third-person character: ground, walls, turning, aiming, camera-relative input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/characters/ThirdPersonCharacter.h"
#include "engine/characters/ThirdPersonUserControl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Makes a static box obstacle. The center is the middle of the box, so its faces lie half the size
// away on each axis.
GameObject* Solid(const std::string& name, Vector3 center, Vector3 size, Quaternion rot = Quaternion::identity()) {
  GameObject* go = GameObject::Create(name);
  go->isStatic = true;
  go->transform().SetPositionAndRotation(center, rot);
  go->AddComponent<BoxCollider>(size);
  return go;
}

// Puts a player on a large floor with a camera object of its own. Tests steer through the
// control's mobile axes or the keyboard, step the world and read the feet position.
class Character : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    // The box is 1 m high and centered at -0.5, which puts the walking surface at y = 0, the
    // height the tests expect the feet to rest at.
    Solid("floor", {0, -0.5f, 0}, {40, 1, 40});
    player = GameObject::Create("player");
    control = player->AddComponent<ThirdPersonUserControl>();
    // Never added explicitly: adding the user control brings the character with it, so this lookup
    // has to come after that line.
    character = player->GetComponent<ThirdPersonCharacter>();
    camera = GameObject::Create("camera");
    character->cameraTransform = &camera->transform();
  }
  // Feet position; the default capsule is 0.3 m in radius.
  Vector3 feet() const { return player->transform().position(); }
  GameObject* player = nullptr;
  GameObject* camera = nullptr;
  ThirdPersonUserControl* control = nullptr;
  ThirdPersonCharacter* character = nullptr;
};

TEST_F(Character, ComesWithACapsuleAndAKinematicBody) {
  auto* capsule = player->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FLOAT_EQ(capsule->radius, 0.3f);
  ASSERT_NE(player->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(Character, FallsOntoTheGroundAndWalksOnIt) {
  player->transform().SetPosition({0, 2, 0});
  world.RunFor(2.0);
  EXPECT_TRUE(character->isGrounded());
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  control->SetMobileInputs(0, 1);
  world.RunFor(1.0);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  // The axes are at full forward for one second, so the distance equals moveSpeed; the 0.1 leaves
  // room for the start.
  EXPECT_NEAR(feet().z, character->moveSpeed * 1.0f, 0.1f);
  EXPECT_NEAR(feet().x, 0.0f, 1e-3f);
}

TEST_F(Character, NeverPassesThroughAWall) {
  // A thin wall across z = 3; the player is driven into it, head-on and at angles, slow and very fast.
  Solid("wall", {0, 1.5f, 3.1f}, {40, 3, 0.2f});
  struct Case {
    float speed;
    float h, v;  // mobile axes
  };
  // At 150 m/s a step of 1/60 s covers 2.5 m, more than ten times the wall's 0.2 m thickness. A
  // check of only the end position of each step would find the player beyond the wall with no
  // overlap.
  const Case cases[] = {{3, 0, 1}, {3, 0.7f, 0.7f}, {40, 0, 1}, {150, 0.3f, 1}, {150, -1, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " h " << c.h << " v " << c.v);
    player->transform().SetPosition({0, 0, 0});
    character->moveSpeed = c.speed;
    control->SetMobileInputs(c.h, c.v);
    // Up to 5 s, while it stays well inside the wall's (and the floor's) extent.
    for (int frame = 0; frame < 300 && std::fabs(feet().x) < 15.0f; ++frame) {
      world.Step();
      // Checked on every frame, so a capsule that enters the wall and is pushed back out later
      // still fails. The near face is at 3.1 - 0.1 = 3.0, and 0.3 is the capsule radius.
      ASSERT_LE(feet().z + 0.3f, 3.0f + 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(feet().z, 3.0f - 0.3f - character->motion.skinWidth, 0.03f) << "ends pressed to the wall";
    // The head-on cases have no sideways input and so nothing to slide with.
    if (c.h != 0.0f) {
      EXPECT_GT(std::fabs(feet().x), 1.0f) << "slides along it";
    }
    EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  }
}

TEST_F(Character, SlidesAroundACornerWithoutCuttingIt) {
  // A pillar; walking diagonally past its corner never puts the capsule inside it.
  Solid("pillar", {1.0f, 1.5f, 2.0f}, {1, 3, 1});
  // The pillar covers x 0.5 to 1.5 and z 1.5 to 2.5. On this heading the center would be at x =
  // 0.3 when z reaches 1.5, its side at 0.6, so the path does clip the near corner.
  control->SetMobileInputs(0.2f, 1);
  for (int frame = 0; frame < 240; ++frame) {
    world.Step();
    const Vector3 p = feet();
    // Seen from above, dx and dz are how far the center lies outside the pillar on each axis, 0
    // when within its span. At (0.2, 1.2) both are 0.3, a distance of 0.42, which clears the 0.3
    // radius.
    const float dx = std::max(std::fabs(p.x - 1.0f) - 0.5f, 0.0f);
    const float dz = std::max(std::fabs(p.z - 2.0f) - 0.5f, 0.0f);
    ASSERT_GE(std::sqrt(dx * dx + dz * dz), 0.3f - 2e-3f) << "frame " << frame << " at " << p;
  }
  EXPECT_GT(feet().z, 3.0f) << "got past it";
}

TEST_F(Character, PushedOutWhenSomethingMovesIntoIt) {
  world.RunFor(0.5);
  GameObject* crate = Solid("crate", {0.5f, 0.5f, 0}, {1, 1, 1});  // overlaps the capsule by 0.3 m
  (void)crate;
  control->SetMobileInputs(0, 0);
  world.RunFor(0.2);
  // The crate's left face is at x = 0, so the capsule must end with its center at least a radius
  // to the left, less 1 cm of tolerance.
  EXPECT_LE(feet().x, 0.0f - 0.3f + 0.01f);
}

// A character standing still answers every change around it, however long it has stood.
TEST_F(Character, StandingStillFeelsWhatChangesAroundIt) {
  // One change made near a resting character, and the test its feet must pass a second later.
  struct Case {
    const char* what;
    std::function<void(GameObject& floor, GameObject& crate)> change;
    std::function<bool(Vector3 feet)> expected;
  };
  const Case cases[] = {
      {"a crate slides into it", [](GameObject&, GameObject& crate) { crate.transform().SetPosition({0.5f, 0.5f, 0}); },
       [](Vector3 f) { return f.x <= -0.29f; }},
      {"the floor is taken away", [](GameObject& floor, GameObject&) { Destroy(&floor); },
       [](Vector3 f) { return f.y < -0.5f; }},
      {"the floor becomes a trigger",
       [](GameObject& floor, GameObject&) { floor.GetComponent<BoxCollider>()->isTrigger = true; },
       [](Vector3 f) { return f.y < -0.5f; }},
      {"the floor drops a little", [](GameObject& floor, GameObject&) { floor.transform().SetPosition({0, -0.7f, 0}); },
       [](Vector3 f) { return std::fabs(f.y + 0.2f) < 0.03f; }},
  };
  DestroyImmediate(GameObject::Find("floor"));  // each case lays its own
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A Ref, because one case destroys the floor: the handle then tests false and the cleanup
    // below skips it. No case destroys the crate, so a plain pointer will do there.
    Ref<GameObject> floor = Solid("floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* crate = Solid("crate", {3, 0.5f, 0}, {1, 1, 1});
    // Starts 0.2 m up, so each case begins with a short fall and then stands long enough to be
    // fully at rest before the change.
    player->transform().SetPosition({0, 0.2f, 0});
    control->SetMobileInputs(0, 0);
    world.RunFor(1.0);
    ASSERT_TRUE(character->isGrounded());
    ASSERT_NEAR(feet().y, 0.0f, 0.03f);
    c.change(*floor, *crate);
    world.RunFor(1.0);
    const Vector3 f = feet();
    EXPECT_TRUE(c.expected(f)) << "feet " << f;
    if (floor) DestroyImmediate(floor.get());
    DestroyImmediate(crate);
  }
}

TEST_F(Character, TurnsTowardsItsMovement) {
  control->SetMobileInputs(1, 0);  // camera at identity: right is +x
  world.RunFor(1.0);
  EXPECT_NEAR(player->transform().forward().x, 1.0f, 1e-3f);
  control->SetMobileInputs(0, -1);
  world.Step();
  const float yaw = player->transform().eulerAngles().y;
  // The new heading is yaw 180, but one step of 1/60 s may add only turnSpeed / 60 degrees to the
  // 90 already reached.
  EXPECT_NEAR(yaw, 90.0f + character->turnSpeed / 60.0f, 0.5f) << "turns at turnSpeed, not at once";
}

TEST_F(Character, MovesRelativeToTheCamera) {
  struct Case {
    float yaw, pitch, h, v;
  };
  const Case cases[] = {{90, 30, 0, 1}, {90, 30, 1, 0}, {-135, 10, 0.5f, -0.5f}, {0, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
    player->transform().SetPosition({0, 0, 0});
    world.RunFor(0.2);
    camera->transform().SetRotation(Quaternion::Euler(c.pitch, c.yaw, 0));
    // Flattened first and then normalized, so a camera looking down does not slow the walk; at 30
    // degrees of pitch the flat part alone would be 0.87 long.
    const Vector3 forward = Vector3::Scale(camera->transform().forward(), {1, 0, 1}).normalized();
    Vector3 expected = forward * c.v + camera->transform().right() * c.h;
    expected.y = 0;
    // Only longer inputs are cut back: (1, 1) has length 1.41 and becomes 1, while (0.5, -0.5)
    // keeps its 0.71 and walks slower.
    if (expected.sqrMagnitude() > 1) expected = expected.normalized();
    control->SetMobileInputs(c.h, c.v);
    const Vector3 start = feet();
    world.RunFor(0.5);
    const Vector3 moved = feet() - start;
    EXPECT_NEAR(moved.x, expected.x * character->moveSpeed * 0.5f, 0.05f);
    EXPECT_NEAR(moved.z, expected.z * character->moveSpeed * 0.5f, 0.05f);
    // Released so that the next case settles at its start point without drifting before its start
    // is measured.
    control->SetMobileInputs(0, 0);
  }
}

TEST_F(Character, KeyboardAxesAddToTheMobileInputs) {
  world.input().SetKey(KeyCode::W, true);
  world.RunFor(2.0);
  // The key axis is smoothed and needs time to build up, so two seconds are only required to give
  // more than 1.5 seconds' worth of distance.
  EXPECT_GT(feet().z, character->moveSpeed * 1.5f);
  world.input().SetKey(KeyCode::W, false);
  // D held while the joystick pushes left: once the smoothed key axis is up, they cancel out.
  world.input().SetKey(KeyCode::D, true);
  control->SetMobileInputs(-1, 0);
  world.RunFor(1.0);
  const Vector3 at = feet();
  world.RunFor(1.0);
  EXPECT_NEAR(feet().x, at.x, 0.01f);
  EXPECT_NEAR(feet().z, at.z, 0.01f);
  control->SetMobileInputs(1, 0);  // both right: full speed, not double (the move is clamped to 1)
  world.RunFor(1.0);
  EXPECT_NEAR(feet().x - at.x, character->moveSpeed, 0.05f);
}

TEST_F(Character, AimingFollowsTheCameraYaw) {
  character->aiming = true;
  camera->transform().SetRotation(Quaternion::Euler(20, 70, 0));
  // A single step is enough: while aiming, the yaw is taken straight from the camera and is not
  // limited by turnSpeed.
  world.Step();
  EXPECT_NEAR(player->transform().eulerAngles().y, 70.0f, 0.01f);
  EXPECT_NEAR(player->transform().eulerAngles().x, 0.0f, 0.01f) << "yaw only";
  // Walking sideways while aiming keeps facing the camera's way.
  control->SetMobileInputs(1, 0);
  world.RunFor(0.5);
  EXPECT_NEAR(player->transform().eulerAngles().y, 70.0f, 0.01f);
  camera->transform().SetRotation(Quaternion::Euler(0, 200, 0));
  world.Step();
  EXPECT_NEAR(player->transform().eulerAngles().y, 200.0f, 0.01f);
  character->aiming = false;
  world.RunFor(1.0);
  const Vector3 f = player->transform().forward();
  const Vector3 r = camera->transform().right();
  // The sideways input is still held, so with aiming off the player walks along the camera's right
  // and must turn to face that way.
  EXPECT_NEAR(Vector3::Dot(f, r), 1.0f, 1e-3f) << "faces its movement again";
}

TEST_F(Character, StopsInScaledTime) {
  control->SetMobileInputs(0, 1);
  Time::SetTimeScale(0.0f);
  // The input is held for a real second, but movement runs on scaled time, which stands still at
  // scale 0.
  world.RunFor(1.0);
  EXPECT_NEAR(feet().z, 0.0f, 1e-4f);
}

}  // namespace
