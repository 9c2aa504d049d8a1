// Pointer presses become clicks on the right widget; touch fields see pointer ids.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;

namespace {

// Two overlapping buttons: `lower` is drawn first, `upper` over it; both cover (150, 150).
struct Overlap {
  RectTransform* canvas = nullptr;
  Button* lower = nullptr;
  Button* upper = nullptr;
  // ButtonAt is given the address of these counters, so the struct has to outlive every click the
  // test sends.
  int lowerClicks = 0;
  int upperClicks = 0;
};

// One row of the routing table. `arrange` changes the finished two-button scene before any press,
// and the two counts are what a single click at (150, 150) must leave behind.
struct ClickCase {
  const char* name;
  std::function<void(Overlap&)> arrange;
  int lowerClicks;
  int upperClicks;
};

class ClickRouting : public gc_test::UiTest, public ::testing::WithParamInterface<ClickCase> {};

// The buttons span 100 to 200 and 120 to 220 on both axes, so (150, 150) lies in both and only the
// routing rules decide who gets the click. Each case bends one rule through `arrange`.
TEST_P(ClickRouting, ClickReachesTheExpectedWidgetOnly) {
  Overlap s;
  s.canvas = Canvas();
  s.lower = ButtonAt("lower", s.canvas, 100, 100, 100, 100, &s.lowerClicks);
  s.upper = ButtonAt("upper", s.canvas, 120, 120, 100, 100, &s.upperClicks);
  GetParam().arrange(s);
  // A frame runs between arranging and pressing, so the click meets a scene that has been through
  // an update with the change in place.
  world.Step();
  Click({150, 150});
  // Both counters are compared, so a click that reaches the wrong button, both buttons or neither
  // shows up as a different pair.
  EXPECT_EQ(s.lowerClicks, GetParam().lowerClicks);
  EXPECT_EQ(s.upperClicks, GetParam().upperClicks);
}

// The group sits on the upper button itself. With blocksRaycasts off the button no longer stops
// the press, which lands on the lower one: the expected pair is 1, 0.
void PassThroughGroup(Overlap& s) {
  auto* g = s.upper->gameObject().AddComponent<CanvasGroup>();
  g->blocksRaycasts = false;
}

void ParentGroupNotInteractable(Overlap& s) {
  // The upper button inside a panel whose group forbids interaction: it still covers the lower one.
  auto* wrapper = GameObject::CreateWith<RectTransform>("wrapper", s.canvas);
  // The wrapper fills the canvas, so its corner matches the canvas corner and the button's offsets
  // mean the same inside it.
  static_cast<RectTransform&>(wrapper->transform()).Stretch();
  // Passing false keeps the anchored values. In the full-size wrapper the button therefore stays
  // at (120, 120) and still covers the press point.
  s.upper->transform().SetParent(&wrapper->transform(), false);
  // Only `interactable` changes. The group goes on blocking raycasts, so the press stops at the
  // upper button, which ignores it, and the expected pair is 0, 0.
  wrapper->AddComponent<CanvasGroup>()->interactable = false;
}

void UpperOnHigherCanvas(Overlap& s) {
  // Move the lower button to a second canvas that sorts above the first.
  auto* top = GameObject::CreateWith<RectTransform>("top canvas");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  // The anchored values are kept, so on the new canvas the lower button still covers (150, 150).
  // What changes is the canvas order, which must outweigh the order of creation.
  s.lower->transform().SetParent(&top->transform(), false);
}

// The press hits the label, which has no click handler of its own, and must be passed up the
// hierarchy to the button that holds it.
void UpperHasTextChild(Overlap& s) {
  auto* label = GameObject::CreateWith<RectTransform>("label", &s.upper->transform());
  // Stretched over the whole button, so that (150, 150) falls on the label.
  static_cast<RectTransform&>(label->transform()).Stretch();
  label->AddComponent<Text>()->text = "Press";
  s.upper->GetComponent<Image>()->raycastTarget = false;  // only the label catches the press
}

// The two numbers in a row are the lower count, then the upper. A 1, 0 row means the upper button
// let the press through. A 0, 0 row means it caught the press without clicking: a disabled button
// still covers what lies below it, while a graphic that is no raycast target does not. The row
// names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRouting,
    ::testing::Values(
        ClickCase{"LaterSiblingIsOnTop", [](Overlap&) {}, 0, 1},
        ClickCase{"GroupThatDoesNotBlockLetsThePressThrough", PassThroughGroup, 1, 0},
        ClickCase{"GraphicThatIsNoRaycastTargetLetsThePressThrough",
                  [](Overlap& s) { s.upper->GetComponent<Image>()->raycastTarget = false; }, 1, 0},
        ClickCase{"NonInteractableTopButtonNeitherClicksNorPassesOn",
                  [](Overlap& s) { s.upper->SetInteractable(false); }, 0, 0},
        ClickCase{"ButtonInNonInteractableGroupDoesNotClick", ParentGroupNotInteractable, 0, 0},
        ClickCase{"InactiveTopButtonIsNotThere", [](Overlap& s) { s.upper->gameObject().SetActive(false); }, 1, 0},
        ClickCase{"DisabledButtonComponentDoesNotClick", [](Overlap& s) { s.upper->SetEnabled(false); }, 0, 0},
        ClickCase{"HigherSortingOrderCanvasWinsOverLaterOne", UpperOnHigherCanvas, 1, 0},
        ClickCase{"PressOnAChildLabelClicksItsButton", UpperHasTextChild, 0, 1}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

class UiEventTest : public gc_test::UiTest {};

TEST_F(UiEventTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  auto* canvas = Canvas();
  int a = 0, b = 0;
  ButtonAt("a", canvas, 0, 0, 100, 100, &a);
  ButtonAt("b", canvas, 200, 0, 100, 100, &b);
  MouseDown({50, 50});
  // Pressed on `a`, released on `b`: neither may count a click, because the press and the release
  // have different targets.
  MouseUp({250, 50});
  MouseDown({250, 50});
  // The pointer moves between press and release but stays inside `b`, which spans x 200 to 300 and
  // y 0 to 100. Such a move must not cancel the click.
  MouseTo({250, 60});
  world.Step();
  MouseUp({260, 60});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(UiEventTest, ClickHandlersMayStartSubsystemsTheWorldHasNotUsedYet) {
  auto* canvas = Canvas();
  auto* button = ButtonAt("purchase", canvas, 0, 0, 100, 100);
  GameObject::Create("walker")->AddComponent<Animator>();  // one more subsystem after the event system
  // The listener captures the button pointer by value and does its work in the middle of event
  // dispatch, so whatever it starts joins a world that is already in its update.
  button->onClick.AddListener([button] {
    // The first tween and the first sound of the session, started while pointer events run.
    Tween::Scale(button->transform(), 1.2f, 0.2f);
    button->gameObject().AddComponent<AudioSource>();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
  });
  Click({50, 50});
  // 0.3 seconds is longer than the 0.2 second tween, so the tween has ended by the time the scale
  // is read.
  world.RunFor(0.3);
  // Compared exactly: a finished tween must leave its end value, not one close to it.
  EXPECT_EQ(button->transform().localScale().x, 1.2f);
}

TEST_F(UiEventTest, ListenersRemovedInsideTheirOwnClickDoNotRunAgain) {
  auto* canvas = Canvas();
  auto* button = ButtonAt("rent", canvas, 0, 0, 100, 100);
  int persistent = 0, runtime = 0;
  // Two kinds of listener share one event. The persistent one is there to show what
  // RemoveAllListeners leaves in place.
  button->onClick.AddPersistentListener([&] { ++persistent; });
  button->onClick.AddListener([&] {
    ++runtime;
    // Called while the event is still running its listeners, so the event has to cope with its
    // list shrinking under it.
    button->onClick.RemoveAllListeners();
  });
  // The first click runs both listeners and drops the runtime one; the second finds only the
  // persistent one. That gives 1 and 2.
  Click({50, 50});
  Click({50, 50});
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(persistent, 2) << "scene-bound listeners survive RemoveAllListeners";
}

// Records presses and releases as text, for example "down 3 700" for pointer 3 at x = 700. The x
// coordinate is cut to a whole number so that entries compare as plain strings. Moves leave no
// entry, since only the down and up interfaces are implemented.
struct TouchField : Component, IPointerDownHandler, IPointerUpHandler {
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData& e) override {
    log.push_back("down " + std::to_string(e.pointerId) + " " + std::to_string(static_cast<int>(e.position.x)));
  }
  void OnPointerUp(PointerEventData& e) override {
    log.push_back("up " + std::to_string(e.pointerId) + " " + std::to_string(static_cast<int>(e.position.x)));
  }
};

TEST_F(UiEventTest, TouchFieldReceivesDownAndUpWithPointerIds) {
  auto* canvas = Canvas();
  // The field covers x 640 to 1280 over the full height, so every touch below falls inside it.
  auto* img = ImageAt("touch field", canvas, 640, 0, 640, 720);
  img->color = Color::clear();  // invisible touch areas still catch presses
  auto* field = img->gameObject().AddComponent<TouchField>();

  // Each SetTouches call gives the full set of fingers for the next frame. Finger 3 goes 700, 720,
  // 730 and finger 5 goes 900, 900, 910; they overlap for two frames, so their ids must keep them
  // apart.
  world.input().SetTouches({Touch{3, {700, 100}, {}, TouchPhase::Began}});
  world.Step();
  world.input().SetTouches({Touch{3, {720, 100}, {}, TouchPhase::Moved}, Touch{5, {900, 200}, {}, TouchPhase::Began}});
  world.Step();
  world.input().SetTouches(
      {Touch{3, {730, 100}, {}, TouchPhase::Ended}, Touch{5, {900, 200}, {}, TouchPhase::Stationary}});
  world.Step();
  world.input().SetTouches({Touch{5, {910, 200}, {}, TouchPhase::Ended}});
  world.Step();
  // One more frame after the last finger has lifted: the log must still hold four entries, so an
  // ended touch is reported once.
  world.Step();
  EXPECT_EQ(field->log, (std::vector<std::string>{"down 3 700", "down 5 900", "up 3 730", "up 5 910"}));
}

TEST_F(UiEventTest, MouseIsReportedAsPointerMinusOne) {
  auto* canvas = Canvas();
  auto* field = ImageAt("field", canvas, 0, 0, 100, 100)->gameObject().AddComponent<TouchField>();
  // The left button uses id -1, which cannot clash with the finger ids used here, as they start at
  // 0.
  Click({10, 10});
  EXPECT_EQ(field->log, (std::vector<std::string>{"down -1 10", "up -1 10"}));
}

// Turning the camera with the right button: the touch field under the pointer gets the press as
// pointer -2 and reads the mouse while it is held.
TEST_F(UiEventTest, RightButtonDragReachesTheTouchFieldAsPointerMinusTwo) {
  auto* canvas = Canvas();
  auto* field = ImageAt("touch field", canvas, 640, 0, 640, 720)->gameObject().AddComponent<TouchField>();
  world.input().SetMousePosition({700, 300});
  world.input().SetMouseButton(1, true);
  world.Step();
  // Read while the button is still held. The null check is an ASSERT because the next line
  // dereferences the pointer.
  const PointerEventData* held = EventSystem::current()->GetPointerData(kRightMousePointerId);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->button, PointerEventData::InputButton::Right);
  // The pointer moves while held, and the release is expected at 760, not at the 700 where the
  // press began.
  world.input().SetMousePosition({760, 320});
  world.Step();
  world.input().SetMouseButton(1, false);
  world.Step();
  // An extra frame with the button already up must not log a second release.
  world.Step();
  EXPECT_EQ(field->log, (std::vector<std::string>{"down -2 700", "up -2 760"}));
}

TEST_F(UiEventTest, RightClickNeitherClicksButtonsNorTakesFocus) {
  auto* canvas = Canvas();
  int clicks = 0;
  ButtonAt("button", canvas, 0, 0, 100, 100, &clicks);
  auto* fieldImage = ImageAt("field", canvas, 200, 0, 100, 50);
  auto* field = fieldImage->gameObject().AddComponent<InputField>();
  // A left click gives the field focus first, and the ASSERT stops the test if it does not, since
  // the later checks would then prove nothing.
  Click({250, 25});
  ASSERT_TRUE(field->isFocused());
  // Two frames, right button down and then up, both over the button at (50, 50), so a full right
  // click is made there.
  for (bool down : {true, false}) {
    world.input().SetMousePosition({50, 50});
    world.input().SetMouseButton(1, down);
    world.Step();
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(field->isFocused()) << "the right button must not move the selection";
  // The same spot with the left button does click and does take the focus, which shows that the
  // right click was ignored for its button and not for its position.
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(field->isFocused());
}

TEST_F(UiEventTest, PointerOverUiFollowsRaycastTargetsAndGroups) {
  auto* canvas = Canvas();
  auto* img = ImageAt("hud", canvas, 0, 0, 200, 100);
  world.Step();
  auto* es = EventSystem::current();
  MouseTo({50, 50});
  world.Step();
  EXPECT_TRUE(es->IsPointerOverGameObject());
  MouseTo({500, 500});
  world.Step();
  EXPECT_FALSE(es->IsPointerOverGameObject());

  // Finger 0 lies within the 200 x 100 image and finger 1 to the right of it, so each pointer id
  // must get its own answer.
  world.input().SetTouches({Touch{0, {150, 50}, {}, TouchPhase::Began}, Touch{1, {600, 50}, {}, TouchPhase::Began}});
  world.Step();
  EXPECT_TRUE(es->IsPointerOverGameObject(0));
  EXPECT_FALSE(es->IsPointerOverGameObject(1));
  EXPECT_FALSE(es->IsPointerOverGameObject(7)) << "no such finger";
  // No frame runs between this change and the query, so the answer has to take the group's current
  // flag into account.
  img->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_FALSE(es->IsPointerOverGameObject(0));
}

TEST_F(UiEventTest, ButtonTintShowsPressedAndDisabledStates) {
  auto* canvas = Canvas();
  auto* button = ButtonAt("b", canvas, 100, 100, 100, 100);
  auto* image = button->GetComponent<Image>();
  world.Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
  MouseTo({150, 150});
  world.Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  // The state and tint are read straight after the press, with no further Step in the test.
  MouseDown({150, 150});
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  MouseUp({150, 150});
  // The pointer still rests on the button, yet Disabled must win over Highlighted.
  button->SetInteractable(false);
  world.Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(image->tint, button->colors.disabledColor);
}

// A group's flag is a plain field: nothing tells the button, the refresh before drawing must.
TEST_F(UiEventTest, ButtonTintFollowsAGroupAboveWithinTheFrame) {
  auto* canvas = Canvas();
  // The group goes on the panel and the button is its child, so the button has to look up the
  // hierarchy to learn that it is disabled.
  auto* panel = Panel("panel", canvas, 0, 0, 400, 400);
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  auto* button = ButtonAt("b", panel, 100, 100, 100, 100);
  auto* image = button->GetComponent<Image>();
  world.Step();
  EXPECT_EQ(image->tint, button->colors.normalColor);
  group->interactable = false;
  world.Step();
  EXPECT_EQ(image->tint, button->colors.disabledColor);
  // The way back is checked too: the tint must not stick once the group allows interaction again.
  group->interactable = true;
  world.Step();
  EXPECT_EQ(image->tint, button->colors.normalColor);
}

}  // namespace
