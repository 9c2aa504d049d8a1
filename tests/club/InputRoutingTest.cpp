// The touch controls of the real scene: the on-screen joystick walks the player relative to the
// camera, and a drag over the touch field turns the camera.
#include "club/camera/MobileInputs.h"
#include "club/camera/PlayerCamera.h"
#include "engine/ui/Joystick.h"
#include "tests/club/GamePlaySceneTest.h"

using engine::Vector3;

namespace {

class InputRoutingTest : public gc_test::GamePlaySceneTest {};

TEST_F(InputRoutingTest, JoystickWalksThePlayerAlongTheCameraAxes) {
  StartScene();
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  auto* stick = engine::GameObject::Find("Joystick")->GetComponent<engine::Joystick>();
  ASSERT_TRUE(player && stick);
  const Vector3 start = player->transform().position();

  // Pushed forward: the camera looks along -x at the start.
  stick->SetInput({0, 1});
  world.RunFor(1.0);
  Vector3 moved = player->transform().position() - start;
  EXPECT_LT(moved.x, -config.player.moveSpeed * 0.5f);
  EXPECT_NEAR(moved.z, 0.0f, 0.1f);

  // Pushed right: the camera's right is +z.
  const Vector3 before = player->transform().position();
  stick->SetInput({1, 0});
  world.RunFor(1.0);
  stick->ResetInput();
  moved = player->transform().position() - before;
  EXPECT_GT(moved.z, config.player.moveSpeed * 0.5f);
  EXPECT_NEAR(moved.x, 0.0f, 0.1f);  // one frame of the earlier push
  world.RunFor(0.2);
  const Vector3 rest = player->transform().position();
  world.RunFor(0.5);
  EXPECT_EQ(player->transform().position(), rest) << "a released stick stops the player";
}

TEST_F(InputRoutingTest, DragOverTheTouchFieldTurnsTheCamera) {
  StartScene();
  auto* camera = engine::FindObjectOfType<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  const float yaw = camera->horizontal;
  const float pitch = camera->vertical;
  ASSERT_TRUE(player.Drag("TouchField", {100, -50}, 10));
  EXPECT_NEAR(camera->horizontal, yaw + 100 * camera->sensivity, 1e-3f);
  EXPECT_NEAR(camera->vertical, pitch - 50 * camera->sensivity, 1e-3f);
  world.RunFor(0.5);
  EXPECT_NEAR(camera->horizontal, yaw + 100 * camera->sensivity, 1e-3f) << "no drift once released";
}

}  // namespace
