// Placement previews: the machine's 45-degree turns and its rotation buttons, the wall object's
// orientation, and the overlap flag fed by the preview's trigger contacts.
#include "club/hud/CustomGameplayUI.h"
#include "club/placement/DummyMachine.h"
#include "club/placement/DummyWallObject.h"
#include "club/placement/ObjectPlacement.h"
#include "content/club/ClubHud.h"
#include "content/club/ClubLayers.h"
#include "content/club/SceneKit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/club/ClubTestWorld.h"
#include "tests/support/PlayerInputDriver.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Tests the preview components by themselves: a default HUD supplies the rotation buttons and a
// bare ObjectPlacement holds the overlap answer. MakePreview builds a hidden object, and a test
// shows it by activating it. From then on UpdateDummyPlacement stands in for the camera's aim,
// taking a hit point and a surface normal. The results are read from the transform, the buttons
// and CanPlaceObject.
class PreviewTest : public gc_test::ClubTestWorld {
 protected:
  void SetUp() override {
    engine::EventSystem::current();
    content::ClubLayers::Register();
    content::ClubHud::RegisterTemplates();
    ui = content::ClubHud::Build(content::ClubConfig{});
    placement = engine::GameObject::Create("Placement")->AddComponent<ObjectPlacement>();
    world.Step();
  }

  // The object is made inactive before the component is added, so whatever the preview does on
  // being shown waits for the test's SetActive(true), when its offset is already set. The unit box
  // is centred 0.5 up, which puts its bottom at the object's origin, on the hit point.
  template <class T>
  T* MakePreview(Vector3 offset = Vector3::zero()) {
    engine::GameObject* obj = engine::GameObject::Create("Preview");
    obj->SetLayer(content::ClubLayers::kPreview);
    obj->SetActive(false);
    obj->AddComponent<engine::Rigidbody>();
    content::SceneKit::AddBoxCollider(*obj, {1, 1, 1}, {0, 0.5f, 0});
    auto* preview = obj->AddComponent<T>();
    preview->offsetFromHitPoint = offset;
    return preview;
  }

  bool Shown(const engine::Ref<engine::Button>& b) const { return b->gameObject().activeSelf(); }

  CustomGameplayUI* ui = nullptr;
  ObjectPlacement* placement = nullptr;
  gc_test_support::PlayerInputDriver player{world};
};

TEST_F(PreviewTest, MachineTurnsInFortyFiveDegreeStepsWhileShown) {
  auto* machine = MakePreview<DummyMachine>();
  EXPECT_FALSE(Shown(ui->clockwiseRotationButton));
  machine->gameObject().SetActive(true);
  world.Step();
  ASSERT_TRUE(Shown(ui->clockwiseRotationButton));
  ASSERT_TRUE(Shown(ui->antiClockwiseRotationButton));
  // Each clockwise press takes 45 degrees off, so three give -135. The turn reaches the transform
  // with the next UpdateDummyPlacement.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(player.Press("ClockwiseRotationButton"));
  EXPECT_FLOAT_EQ(machine->currentRotation, -135.0f);
  machine->UpdateDummyPlacement({2, 0, 3}, Vector3::up());
  EXPECT_EQ(machine->transform().rotation(), Quaternion::Euler(0, -135, 0));
  EXPECT_EQ(machine->transform().position(), Vector3(2, 0, 3));
  // One step back the other way: -135 + 45 = -90.
  ASSERT_TRUE(player.Press("AntiClockwiseRotationButton"));
  EXPECT_FLOAT_EQ(machine->currentRotation, -90.0f);

  machine->gameObject().SetActive(false);
  EXPECT_FALSE(Shown(ui->clockwiseRotationButton));
  EXPECT_FALSE(Shown(ui->antiClockwiseRotationButton));
  // Hiding must also unbind the handlers, as the buttons belong to the HUD and outlive the
  // preview's turn on screen.
  EXPECT_EQ(ui->clockwiseRotationButton->onClick.GetListenerCount(), 0);
  machine->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(machine->currentRotation, 0.0f) << "shown again, it starts unturned";
  // Exactly one listener after the second showing; with two, a single press would turn the machine
  // by 90 degrees.
  EXPECT_EQ(ui->clockwiseRotationButton->onClick.GetListenerCount(), 1);
}

TEST_F(PreviewTest, WallObjectFacesOutOfTheWallItHitsAndKeepsItsOffset) {
  auto* poster = MakePreview<DummyWallObject>({0.05f, 0.5f, 0.05f});
  poster->gameObject().SetActive(true);
  EXPECT_FALSE(Shown(ui->clockwiseRotationButton)) << "wall objects do not turn";

  // The offset is applied along the wall's normal: x = 4 - 0.05 = 3.95. The normal has no height,
  // so the offset's 0.5 in y does not lift the poster.
  poster->UpdateDummyPlacement({4, 1.5f, 2}, {-1, 0, 0});
  EXPECT_EQ(poster->transform().forward(), Vector3::left());
  EXPECT_EQ(poster->transform().position(), Vector3(3.95f, 1.5f, 2));

  // The normal along minus z turns the poster by 180 degrees and gives z = 6 - 0.05 = 5.95.
  poster->UpdateDummyPlacement({0, 1.5f, 6}, {0, 0, -1});
  EXPECT_EQ(poster->transform().rotation(), Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(poster->transform().position(), Vector3(0, 1.5f, 5.95f));

  poster->UpdateDummyPlacement({-5, 1, 0}, {1, 0, 0});
  EXPECT_EQ(poster->transform().forward(), Vector3::right());
  EXPECT_EQ(poster->transform().up(), Vector3::up());
  EXPECT_TRUE(poster->CanBePlaced({1, 0, 0}));
  // An upward normal means a floor, which a wall object must refuse.
  EXPECT_FALSE(poster->CanBePlaced(Vector3::up()));
}

TEST_F(PreviewTest, OverlapFlagFollowsTheTriggerContacts) {
  auto* machine = MakePreview<DummyMachine>();
  // The crate fills x from -0.5 to 0.5. A preview at 0.5 covers 0 to 1 and overlaps it by half; at
  // 3 it covers 2.5 to 3.5 and is clear.
  engine::GameObject* crate = content::SceneKit::StaticBlock("Crate", {0, 0.5f, 0}, {1, 1, 1}, engine::Color::gray(),
                                                             content::ClubLayers::kPlaceable);
  ASSERT_NE(crate, nullptr);
  machine->gameObject().SetActive(true);
  // MakePreview did not ask for triggers, so the preview itself makes them so. It can then pass
  // through other objects and report them instead of colliding.
  for (auto* c : machine->gameObject().GetComponentsInChildren<engine::Collider>()) EXPECT_TRUE(c->isTrigger);
  EXPECT_TRUE(machine->GetComponent<engine::Rigidbody>()->isKinematic);
  machine->UpdateDummyPlacement({0.5f, 0, 0}, Vector3::up());
  // Contacts are reported by the physics steps, so the flag is read only after some time has run,
  // both on overlapping and on leaving.
  world.RunFor(0.1);
  EXPECT_FALSE(placement->CanPlaceObject());
  machine->UpdateDummyPlacement({3, 0, 0}, Vector3::up());
  world.RunFor(0.1);
  EXPECT_TRUE(placement->CanPlaceObject());

  // The floor it rests on never counts: previews and the floor layer do not meet.
  content::SceneKit::StaticBlock("Floor", {0, -0.25f, 0}, {20, 0.5f, 20}, engine::Color::gray(),
                                 content::ClubLayers::kFloor);
  world.RunFor(0.1);
  EXPECT_TRUE(placement->CanPlaceObject());
}

}  // namespace
