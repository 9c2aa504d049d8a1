// In-game ads: the adapter's start with the consent and the camera, the audio loop during play, and
// the tap handler: a short, short-moved tap on a placement is its click; a long, dragged or UI press
// is not.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "mediation/VT_Gadsme.h"
#include "mediation/VT_GadsmeInteraction.h"
#include "services/ingameads/InGameAdPlacement.h"
#include "services/ingameads/InGameAdServices.h"
#include "services/ingameads/ScriptedInGameAdService.h"
#include "tests/engine/UiTestScene.h"
#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

using PelkoLabs::Vantor::VT_Gadsme;
using PelkoLabs::Vantor::VT_GadsmeInteraction;
using services::InGameAdPlacement;

// The camera sits on a new object of its own, with its transform left as created, and the name
// given here is what the scripted service writes into its `SetMainCamera(...)` entries.
engine::Camera* MakeCamera(const std::string& name) {
  return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
}

class InGameAdsTest : public MediationTest {
 protected:
  // The base fixture goes first, so the ad services are in place before the in-game double is
  // installed; `TearDown` undoes the two in reverse order.
  void SetUp() override {
    MediationTest::SetUp();
    services::InGameAdServices::Install(ingame);
  }
  void TearDown() override {
    services::InGameAdServices::Reset();
    MediationTest::TearDown();
  }
  // GoogleTest builds a new fixture for each test, so the call list starts empty every time. The
  // fixture shares ownership of the double with the registry and can read `calls` directly.
  std::shared_ptr<services::ScriptedInGameAdService> ingame = std::make_shared<services::ScriptedInGameAdService>();
};

// The consent preference: 1 given, 2 undecided.
class InGameAdsConsentTest : public InGameAdsTest, public ::testing::WithParamInterface<int> {};

// The preference has to be written before `Started()`, because the start-up is what turns it into
// the consent call. With 1 the expected entry is `SetAllowConsentDialog(true)`, with 2 it is
// `SetAllowConsentDialog(false)`.
TEST_P(InGameAdsConsentTest, TheStartUpStartsTheServiceWithTheConsentAndNoCamera) {
  const int consent = GetParam();
  engine::PlayerPrefs::SetInt("ConsentGiven", consent);
  Started();
  ASSERT_TRUE(vantor->_Gadsme);
  EXPECT_TRUE(vantor->_Gadsme->isInitialized);
  const std::string allowed = consent == 1 ? "true" : "false";
  // The whole list is compared, not single entries, so the order is fixed as well: both settings
  // come before `Init()`. It also shows that no `SetMainCamera` call was made during the start-up.
  EXPECT_EQ(ingame->calls,
            (std::vector<std::string>{"SetCOPPA(false)", "SetAllowConsentDialog(" + allowed + ")", "Init()"}));
  // A repeated call must find the adapter already attached; a second one would add another
  // `Init()`.
  vantor->StartAdditionalNetworks();
  EXPECT_EQ(ingame->Count("Init()"), 1) << "attached and started once";
}

INSTANTIATE_TEST_SUITE_P(Consent, InGameAdsConsentTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? std::string("Given") : std::string("Undecided"); });

// The adapter is built without the facade, so `UpdateCamera` alone has to start it. The handler is
// looked up again on each camera change: keeping the first one would leave the second scene's
// handler without a camera, and its taps would do nothing.
TEST_F(InGameAdsTest, UpdateCameraReachesTheTapHandlerOfTheSceneNowLoaded) {
  auto* gadsme = engine::GameObject::Create("Vantor")->AddComponent<VT_Gadsme>();
  auto* first = engine::GameObject::Create("Interaction")->AddComponent<VT_GadsmeInteraction>();
  engine::Camera* camA = MakeCamera("Camera A");
  gadsme->UpdateCamera(camA);  // not started yet: starts with this camera
  EXPECT_TRUE(gadsme->isInitialized);
  EXPECT_EQ(first->mainCamera.get(), camA);
  EXPECT_EQ(ingame->Count("SetMainCamera(Camera A)"), 1);

  // A new scene: the old handler is gone with its scene, another one came.
  engine::DestroyImmediate(&first->gameObject());
  // The first handler was destroyed immediately, so this is the only one left to be found when
  // Camera B is handed over.
  auto* second = engine::GameObject::Create("Interaction")->AddComponent<VT_GadsmeInteraction>();
  engine::Camera* camB = MakeCamera("Camera B");
  gadsme->UpdateCamera(camB);
  EXPECT_EQ(second->mainCamera.get(), camB);
  EXPECT_EQ(gadsme->_gadsmeInteraction.get(), second);
  // The second camera change goes to a service that is already running and must not start it
  // again.
  EXPECT_EQ(ingame->Count("Init()"), 1);
  EXPECT_EQ(ingame->calls.back(), "SetMainCamera(Camera B)");
}

// The count is cumulative: 1 for the single ad, 2 once the loop plays at its start, then 4 after
// the plays at 45 and 90 s. The clock then stands at about 91 s, so another 45 s passes the play
// due at 135 s and gives 5.
TEST_F(InGameAdsTest, TheAudioLoopPlaysEveryDelayAndStopsWhenPlayIsLeft) {
  auto* gadsme = engine::GameObject::Create("Vantor")->AddComponent<VT_Gadsme>();
  gadsme->ShowAudioAdSingle();
  EXPECT_EQ(ingame->Count("StartAudioAd()"), 1);
  gadsme->ShowAudioContinuous();
  world.Step();
  EXPECT_TRUE(gadsme->continuousAudio);
  EXPECT_EQ(ingame->Count("StartAudioAd()"), 2);
  world.RunFor(91.0);
  EXPECT_EQ(ingame->Count("StartAudioAd()"), 4) << "at 0, 45 and 90 s of game time";
  engine::Scene gameplay{1, "GamePlay"}, menu{2, "MainMenu"};
  // The first argument is the scene being left and the second the one entered, so this is menu to
  // play, and the call further down is play to menu.
  gadsme->OnSceneChanged(menu, gameplay);
  world.RunFor(45.0);
  EXPECT_EQ(ingame->Count("StartAudioAd()"), 5) << "a move into play keeps it going";
  gadsme->OnSceneChanged(gameplay, menu);
  EXPECT_FALSE(gadsme->continuousAudio);
  // Had the loop survived, 200 s would have brought four more plays, so an unchanged 5 shows that
  // it really stopped.
  world.RunFor(200.0);
  EXPECT_EQ(ingame->Count("StartAudioAd()"), 5);
}

// A camera at the origin looking along +z, a placement 5 m in front filling the screen's centre,
// and a HUD button over its left part.
class TapTest : public gc_test::UiTest {
 protected:
  // This fixture does not derive from `MediationTest`, so it installs the in-game double itself,
  // and does so before the placement and the handler exist because the handler calls the service.
  // The board is 0.2 deep and centred at z 5, which puts its near face at z 4.9.
  void SetUp() override {
    services::InGameAdServices::Install(ingame);
    camera = MakeCamera("Main Camera");
    auto* board = engine::GameObject::Create("Billboard");
    board->transform().SetPosition({0, 0, 5});
    board->AddComponent<engine::BoxCollider>()->size = {6, 3, 0.2f};
    placement = board->AddComponent<InGameAdPlacement>();
    placement->placementId = "ClubBillboard";
    auto* canvas = Canvas("HUD");
    ButtonAt("PauseButton", canvas, 440, 310, 100, 100);
    // The camera's drag area: catches presses, seen by nobody.
    ImageAt("TouchField", canvas, 600, 0, 680, 720)->color = {0, 0, 0, 0};
    handler = engine::GameObject::Create("GadsmeInteraction")->AddComponent<VT_GadsmeInteraction>();
    // Without a camera the handler ignores taps, so it is set here; the step that follows gives
    // the new objects a frame before the first press.
    handler->UpdateCamera(camera);
    world.Step();
  }
  void TearDown() override { services::InGameAdServices::Reset(); }
  // Press at `from`, hold `seconds`, release at `to`.
  void Tap(engine::Vector2 from, double seconds, engine::Vector2 to) {
    MouseDown(from);
    world.RunFor(seconds - 1.0 / 60.0);
    MouseUp(to);
  }

  std::shared_ptr<services::ScriptedInGameAdService> ingame = std::make_shared<services::ScriptedInGameAdService>();
  engine::Camera* camera = nullptr;
  engine::Ref<InGameAdPlacement> placement;
  VT_GadsmeInteraction* handler = nullptr;
};

// `moved` is an offset from the press point, not a position: from {700, 360} with {200, 0} the
// release is at {900, 360}.
struct TapCase {
  const char* name;
  engine::Vector2 from;
  double seconds;
  engine::Vector2 moved;
  bool clicks;
};

class TapCaseTest : public TapTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCaseTest, OnlyAShortTapCloseToItsPressIsAClick) {
  const TapCase& c = GetParam();
  Tap(c.from, c.seconds, {c.from.x + c.moved.x, c.from.y + c.moved.y});
  // The placement's own counter and the service's call list must agree. The searched text stops
  // before the coordinates, so the hit point does not matter here.
  EXPECT_EQ(placement->interactions, c.clicks ? 1 : 0);
  EXPECT_EQ(ingame->Count("Interaction(ClubBillboard,"), c.clicks ? 1 : 0);
}

// Both limits are exclusive: a hold of 0.3 s or a move of 150 is already no click, while 0.2 s
// with a move of 20 is. The drags are tried along each axis, with a hold short enough that only
// the distance can reject them. {490, 360} lies on the button and outside the drag area, which
// starts at x 600; the presses at x 700 and 900 go through that area.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapCaseTest,
    ::testing::Values(TapCase{"ShortAndNear", {700, 360}, 0.2, {20, 0}, true},
                      TapCase{"ThroughTheInvisibleDragArea", {900, 380}, 0.1, {-10, 10}, true},
                      TapCase{"HeldTooLong", {700, 360}, 0.4, {20, 0}, false},
                      TapCase{"HeldJustTheLimit", {700, 360}, 0.3, {0, 0}, false},
                      TapCase{"DraggedAcross", {700, 360}, 0.2, {200, 0}, false},
                      TapCase{"DraggedUp", {700, 360}, 0.2, {0, 200}, false},
                      TapCase{"MovedJustTheLimit", {700, 360}, 0.2, {150, 0}, false},
                      TapCase{"OnTheHudButtonOverIt", {490, 360}, 0.1, {0, 0}, false},
                      TapCase{"BesideThePlacement", {20, 700}, 0.1, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapTest, TheHitPointIsPassedAndTheServiceHandlingIsOff) {
  // Switching off the service's own handling has to be the first call, so that the handler is the
  // only source of clicks and a tap is not counted twice.
  EXPECT_EQ(ingame->calls.front(), "SetInteractionsEnabled(false)");
  Tap({640, 360}, 0.1, {640, 360});
  // Straight ahead: the board's face at x 0, y 0.
  EXPECT_EQ(ingame->calls.back(), "Interaction(ClubBillboard,0,0)");
}

// An invisible trigger volume (a room's "inside" area) between the camera and the board is not what the
// player tapped; a solid wall there is.
TEST_F(TapTest, ATriggerVolumeInFrontOfTheBoardLetsTheTapThroughAndAWallDoesNot) {
  // The box is 1 deep around z 2.5, so it fills z 2 to 3, wholly between the camera and the
  // board's face at 4.9, and at 10 by 10 it covers the line of the tap.
  auto* volume = engine::GameObject::Create("InsideVolume");
  volume->transform().SetPosition({0, 0, 2.5f});
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->size = {10, 10, 1};
  box->isTrigger = true;
  world.Step();
  Tap({700, 360}, 0.1, {700, 360});
  EXPECT_EQ(placement->interactions, 1);
  box->isTrigger = false;
  // A frame is run after each change to the box so that the next tap meets its new state. The
  // count then stays at 1, the click from the first tap, because the solid box takes the second.
  world.Step();
  Tap({700, 360}, 0.1, {700, 360});
  EXPECT_EQ(placement->interactions, 1);
}

// The two conditions are tried one at a time. The click switch is turned back on before the camera
// is removed, so the second zero can only come from the missing camera.
TEST_F(TapTest, APlacementWithItsClickSwitchOffOrNoCameraTakesNoTap) {
  placement->clickInteraction = false;
  Tap({700, 360}, 0.1, {700, 360});
  EXPECT_EQ(placement->interactions, 0);
  placement->clickInteraction = true;
  handler->UpdateCamera(nullptr);
  Tap({700, 360}, 0.1, {700, 360});
  EXPECT_EQ(placement->interactions, 0);
}

}  // namespace
}  // namespace gc_mediation_test
