// The orbiting camera and the touch field: pitch limits, the eased switch to the aiming offset,
// walls between player and camera, and the drag measure.
#include "club/camera/FixedTouchField.h"
#include "club/camera/PlayerCamera.h"
#include "content/club/ClubLayers.h"
#include "content/club/SceneKit.h"
#include "content/club/UiKit.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/PlayerInputDriver.h"
#include "tests/support/WorldFixture.h"

using engine::Vector3;

namespace {

// Sets a PlayerCamera behind a plain target, with limits and offsets chosen here rather than taken
// from the club. The tests change its inputs, aiming state or surroundings, step the world and
// read the resulting pitch, offset or position. As the view starts along minus x, the camera
// stands on the plus x side, and the wall tests come down to distances on that axis. The last test
// leaves the camera alone and drives a touch field with simulated mouse input.
class PlayerCameraTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    content::ClubLayers::Register();
    target = engine::GameObject::Create("Target");
    target->transform().SetPosition({0, 1.6f, 0});
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    camera = camObj->AddComponent<PlayerCamera>();
    camera->target = &target->transform();
    camera->wallLayer = content::ClubLayers::Mask(content::ClubLayers::kWall);
    camera->yMinMax = {-30, 60};
    camera->freelookOffset = {0, 0, -4};
    camera->aimOffset = {0.5f, 0.5f, -1.5f};
    // The live offset starts equal to the free-look one, so no easing is under way when a test
    // begins.
    camera->offset = camera->freelookOffset;
    camera->offsetChangeSmoothness = 0.25f;
    world.Step();
  }

  engine::GameObject* target = nullptr;
  PlayerCamera* camera = nullptr;
};

TEST_F(PlayerCameraTest, StartsLookingAlongMinusXBehindTheTarget) {
  EXPECT_FLOAT_EQ(camera->horizontal, -90.0f);
  EXPECT_EQ(camera->transform().forward(), Vector3::left());
  // The offset's -4 runs along the view direction (-1, 0, 0), giving x = 0 + 4; the height stays
  // that of the target.
  EXPECT_EQ(camera->transform().position(), Vector3(4, 1.6f, 0));
}

TEST_F(PlayerCameraTest, PitchStopsAtItsLimits) {
  camera->sensivity = 1.0f;
  // The input is given anew before each step, and thirty pushes are more than the range needs, so
  // the pitch ends on its limit and not short of it.
  for (int i = 0; i < 30; ++i) {
    camera->SetMobileInputs(0, 10);
    world.Step();
  }
  EXPECT_FLOAT_EQ(camera->vertical, 60.0f);
  // The same push now drives the pitch the other way, across the full 90 degrees from 60 down to
  // -30.
  camera->invertY = true;
  for (int i = 0; i < 30; ++i) {
    camera->SetMobileInputs(0, 10);
    world.Step();
  }
  EXPECT_FLOAT_EQ(camera->vertical, -30.0f);
}

TEST_F(PlayerCameraTest, AimingEasesToTheAimOffsetAndBack) {
  camera->SetAiming(true);
  world.Step();
  const Vector3 firstStep = camera->offset;
  EXPECT_GT(firstStep.z, camera->freelookOffset.z) << "moving...";
  EXPECT_LT(firstStep.z, camera->aimOffset.z) << "...but not there at once";
  world.RunFor(3.0);
  // Compared exactly: the easing must finish on the aim offset, not merely come close to it.
  EXPECT_EQ(camera->offset, camera->aimOffset);
  camera->SetAiming(false);
  world.RunFor(0.1);
  EXPECT_LT(camera->offset.z, camera->aimOffset.z);
  world.RunFor(3.0);
  EXPECT_EQ(camera->offset, camera->freelookOffset);
}

TEST_F(PlayerCameraTest, WallBetweenTargetAndCameraPullsTheCameraToIt) {
  // The wall is 0.2 thick around x = 2.5, so its face towards the target is at 2.4. The camera
  // would stand at 4, behind the wall, and is brought in to that face.
  content::SceneKit::StaticBlock("Wall", {2.5f, 1.5f, 0}, {0.2f, 3, 6}, engine::Color::gray(),
                                 content::ClubLayers::kWall);
  world.Step();
  EXPECT_EQ(camera->transform().position(), Vector3(2.4f, 1.6f, 0));
  // Other layers never block the view.
  content::SceneKit::StaticBlock("Crate", {1.5f, 1.5f, 0}, {0.2f, 3, 6}, engine::Color::gray(),
                                 content::ClubLayers::kPlaceable);
  world.Step();
  EXPECT_EQ(camera->transform().position(), Vector3(2.4f, 1.6f, 0));
  // A still view follows the wall when it moves, and is free again once it is gone.
  engine::GameObject* wall = engine::GameObject::Find("Wall");
  ASSERT_NE(wall, nullptr);
  // No look input is given between the steps, so the camera has to test for walls even when the
  // view has not changed.
  wall->transform().SetPosition({3.0f, 1.5f, 0});
  world.Step();
  EXPECT_EQ(camera->transform().position(), Vector3(2.9f, 1.6f, 0));
  engine::DestroyImmediate(wall);
  world.Step();
  EXPECT_GT(camera->transform().position().x, 3.0f);
}

TEST_F(PlayerCameraTest, AWallMarginKeepsTheCameraOutOfTheWall) {
  struct Case {
    const char* what;
    Vector3 offset;
    float wallX;     // centre of a 0.2 m wall across the camera's line
    float cameraX;   // where the camera ends up
  };
  // With a margin of 0.3 the camera stops at the near face minus 0.3. The wall at 4.2 has its face
  // at 4.1, beyond the camera's distance of 4, yet 4.1 - 0.3 = 3.8 is closer, so the camera still
  // moves in. The wall at 9 would allow 8.6, so the distance of 4 decides.
  const Case cases[] = {
      {"a wall halfway: the margin in front of its face", {0, 0, -4}, 2.5f, 2.4f - 0.3f},
      {"a wall just beyond the camera's distance, inside the margin", {0, 0, -4}, 4.2f, 4.1f - 0.3f},
      {"no wall within reach: the full distance", {0, 0, -4}, 9.0f, 4.0f},
  };
  camera->wallMargin = 0.3f;
  for (const Case& c : cases) {
    // Both offsets are set together so that no easing blurs the measured position.
    camera->freelookOffset = camera->offset = c.offset;
    engine::GameObject* wall = content::SceneKit::StaticBlock("Wall", {c.wallX, 1.5f, 0}, {0.2f, 3, 6},
                                                              engine::Color::gray(), content::ClubLayers::kWall);
    world.Step();
    EXPECT_NEAR(camera->transform().position().x, c.cameraX, 1e-4f) << c.what;
    // Removed at once, or this wall would still stand in the way during the next case.
    engine::DestroyImmediate(wall);
  }
}

TEST_F(PlayerCameraTest, TouchFieldMeasuresTheDragAndRestsOnRelease) {
  engine::EventSystem::current();
  engine::GameObject* canvas = content::UiKit::Node("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  engine::Image* area = content::UiKit::Panel(&canvas->transform(), "TouchField", content::UiKit::kCenter, {0, 0},
                                              {600, 400}, {0, 0, 0, 0});
  auto* field = area->gameObject().AddComponent<FixedTouchField>();
  world.Step();

  engine::Vector2 center;
  ASSERT_TRUE(gc_test_support::PlayerInputDriver::ScreenCenter(area->gameObject(), center));
  engine::InputState& input = world.input();
  // The pointer reaches the centre a frame before the press, so the drag is measured from a known
  // point.
  input.SetMousePosition(center);
  world.Step();
  input.SetMouseButton(0, true);
  world.Step();
  EXPECT_TRUE(field->Pressed);
  // The drag is the pointer's movement since the previous frame, not since the press, which is why
  // the following step without movement gives zero.
  input.SetMousePosition(center + engine::Vector2{12, -5});
  world.Step();
  EXPECT_EQ(field->TouchDist, engine::Vector2(12, -5));
  world.Step();
  EXPECT_EQ(field->TouchDist, engine::Vector2(0, 0)) << "a finger that rests drags nothing";
  input.SetMousePosition(center + engine::Vector2{20, 0});
  // The pointer moves and lifts in the same frame; the distance is checked one step later, when
  // that last movement must not linger.
  input.SetMouseButton(0, false);
  world.Step();
  EXPECT_FALSE(field->Pressed);
  world.Step();
  EXPECT_EQ(field->TouchDist, engine::Vector2(0, 0));
}

}  // namespace
