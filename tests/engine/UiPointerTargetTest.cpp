// Which canvases pointer events reach (the root canvas decides), and widgets that come under a
// pointer that does not move.
#include <functional>
#include <ostream>
#include <string>

#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;

namespace {

// Where the target hangs: straight on the root canvas, on a canvas nested in it, or on a nested
// canvas that also overrides its sorting.
enum class Nesting { None, Nested, NestedSortingOnItsOwn };

struct PointerCase {
  const char* name;
  bool worldSpace;
  bool rootTakesPointer;
  Nesting nesting;
  // Read only when there is a nested canvas; with Nesting::None it has no effect.
  bool nestedTakesPointer;
  // In every row this equals rootTakesPointer, which is the rule under test.
  bool hit;
};

// GoogleTest finds this through the parameter's namespace and prints the case name in failure
// messages in place of the raw bytes.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerReachesCanvases : public gc_test::UiTest, public ::testing::WithParamInterface<PointerCase> {};

// A 200 x 200 target: on a screen-space canvas at (100, 100), or filling a world-space canvas
// straight ahead of the camera, under the screen's centre.
TEST_P(PointerReachesCanvases, OnlyWhereTheRootCanvasTakesPointerEvents) {
  const PointerCase& c = GetParam();
  RectTransform* root = Canvas("root");
  engine::Canvas* rootCanvas = root->gameObject().GetComponent<engine::Canvas>();
  // Inside the screen-space target, which spans 100 to 300 on both axes.
  Vector2 point{150, 150};
  if (c.worldSpace) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    rootCanvas->SetRenderMode(RenderMode::WorldSpace);
    // 200 units at a scale of 0.01 make a canvas 2 world units wide, 10 units in front of the
    // camera at the origin. Its middle is on the view axis and so projects to the screen's centre.
    root->SetSizeDelta({200, 200});
    root->SetPosition({0, 0, 10});
    root->SetLocalScale({0.01f, 0.01f, 0.01f});
    point = {Screen::width() * 0.5f, Screen::height() * 0.5f};
  }
  rootCanvas->receivesPointerEvents = c.rootTakesPointer;
  RectTransform* holder = root;
  if (c.nesting != Nesting::None) {
    holder = Panel("nested", root, 0, 0, 0, 0);
    // The nested canvas fills the root, so the target ends up in the same place with or without it
    // and only the pointer flags differ.
    holder->Stretch();
    auto* nested = holder->gameObject().AddComponent<engine::Canvas>();
    nested->overrideSorting = c.nesting == Nesting::NestedSortingOnItsOwn;
    nested->receivesPointerEvents = c.nestedTakesPointer;
  }
  Image* target =
      c.worldSpace ? ImageAt("target", holder, 0, 0, 200, 200) : ImageAt("target", holder, 100, 100, 200, 200);
  // The anchors now follow the holder, so the target fills the canvas and the screen's centre is
  // sure to be over it.
  if (c.worldSpace) target->rectTransform()->Stretch();
  MouseTo(point);
  world.Step();

  // The same question is put in two ways: a direct hit test at the point, and the event system's
  // own record of the mouse after a frame. Both have to agree with the case.
  const std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll(point);
  EXPECT_EQ(!hits.empty(), c.hit);
  if (!hits.empty()) {
    // Hits come topmost first, and the target is the only graphic here.
    EXPECT_EQ(hits.front().graphic, target);
  }
  EXPECT_EQ(EventSystem::current()->IsPointerOverGameObject(), c.hit);
  // Looked for in the draw list even when no hit is expected, so a canvas that ignores pointers
  // cannot pass by vanishing altogether.
  bool drawn = false;
  for (const UiDrawItem& item : CanvasSystem::Get()->BuildDrawList()) drawn = drawn || item.graphic == target;
  EXPECT_TRUE(drawn) << "pointer events decide hit tests only, never drawing";
}

// The columns after the name are worldSpace, rootTakesPointer, nesting, nestedTakesPointer and
// hit. The nested rows give the root and the nested canvas opposite flags, so a hit test that
// asked the nested canvas would fail all four.
INSTANTIATE_TEST_SUITE_P(
    Ui, PointerReachesCanvases,
    ::testing::Values(
        PointerCase{"ScreenCanvas", false, true, Nesting::None, true, true},
        PointerCase{"ScreenCanvasWithoutPointerEvents", false, false, Nesting::None, true, false},
        PointerCase{"NestedCanvasFollowsItsRoot", false, true, Nesting::Nested, false, true},
        PointerCase{"NestedCanvasUnderARootWithout", false, false, Nesting::Nested, true, false},
        PointerCase{"SortingNestedCanvasFollowsItsRoot", false, true, Nesting::NestedSortingOnItsOwn, false, true},
        PointerCase{"SortingNestedCanvasUnderARootWithout", false, false, Nesting::NestedSortingOnItsOwn, true, false},
        PointerCase{"WorldSpaceCanvas", true, true, Nesting::None, true, true},
        PointerCase{"WorldSpaceCanvasWithoutPointerEvents", true, false, Nesting::None, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A 100 x 100 button anchored to the canvas's top-right corner: at (1180, 620) on a 1280 x 720
// screen at scale 1.
Button* TopRightButton(RectTransform* canvas) {
  auto* go = GameObject::CreateWith<RectTransform>("button", canvas);
  // The pivot lies 50 units in from the corner on both axes, so the 100 x 100 box touches the top
  // and right edges.
  static_cast<RectTransform&>(go->transform()).Place({1, 1}, {-50, -50}, {100, 100});
  go->AddComponent<Image>();
  return go->AddComponent<Button>();
}

engine::Canvas* CanvasOf(RectTransform* rt) { return rt->gameObject().GetComponent<engine::Canvas>(); }

// The pointer stays where the case puts it while the button comes under it.
struct StillPointerCase {
  const char* name;
  Vector2 pointer;
  // The button is passed as a reference to the pointer because either step may create it. It stays
  // null until one does, and `arrange` itself may be null.
  std::function<void(Button*&, RectTransform*)> arrange;
  std::function<void(Button*&, RectTransform*)> change;
};

void PrintTo(const StillPointerCase& c, std::ostream* os) { *os << c.name; }

class WidgetUnderAStillPointer : public gc_test::UiTest, public ::testing::WithParamInterface<StillPointerCase> {
 protected:
  // The resolution belongs to Screen and not to the test's world, so a case that enlarges it has
  // to be undone or later tests would start at 1920 x 1080.
  void TearDown() override { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_P(WidgetUnderAStillPointer, GetsThePointerWithoutAMove) {
  const StillPointerCase& c = GetParam();
  RectTransform* canvas = Canvas();
  Button* button = nullptr;
  if (c.arrange) c.arrange(button, canvas);
  // The only pointer move before the click. The two frames after it let the pointer come to rest,
  // so hover found later cannot come from this move.
  MouseTo(c.pointer);
  world.Step();
  world.Step();
  if (button) {
    // Guards the setup: were the button highlighted already, the check after the change would pass
    // without testing anything.
    EXPECT_NE(button->currentSelectionState(), SelectionState::Highlighted) << "not under the pointer yet";
  }
  c.change(button, canvas);
  // A single frame with no pointer movement has to be enough for the button to notice the pointer.
  world.Step();
  // The button must exist by now, whichever step made it; the lines below dereference it.
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  // Hover alone is not enough: a press at the same spot must also reach the button.
  Click(c.pointer);
  EXPECT_EQ(clicks, 1);
}

// At (1200, 650) the pointer is inside the corner button, which starts at (1180, 620). The other
// two positions lie outside it until the change: on a 1920 x 1080 screen the button starts at
// (1820, 980), which takes in (1850, 1000), and doubling the canvas scale brings it over (1130,
// 570).
INSTANTIATE_TEST_SUITE_P(
    Ui, WidgetUnderAStillPointer,
    ::testing::Values(StillPointerCase{"Created",
                                       {1200, 650},
                                       nullptr,
                                       [](Button*& b, RectTransform* canvas) { b = TopRightButton(canvas); }},
                      StillPointerCase{"Activated",
                                       {1200, 650},
                                       [](Button*& b, RectTransform* canvas) {
                                         b = TopRightButton(canvas);
                                         b->gameObject().SetActive(false);
                                       },
                                       [](Button*& b, RectTransform*) { b->gameObject().SetActive(true); }},
                      StillPointerCase{"CanvasReenabledAfterTheScreenGrew",
                                       {1850, 1000},
                                       [](Button*& b, RectTransform* canvas) {
                                         b = TopRightButton(canvas);
                                         CanvasOf(canvas)->SetEnabled(false);
                                       },
                                       [](Button*&, RectTransform* canvas) {
                                         Screen::SetResolution(1920, 1080);
                                         // This frame passes with the new resolution while the
                                         // canvas is still disabled, so the canvas has to catch up
                                         // with the missed resize when it is enabled again.
                                         canvas->gameObject().world().Step();
                                         CanvasOf(canvas)->SetEnabled(true);
                                       }},
                      // At scale 2 the button spans (1080, 520) to the corner.
                      StillPointerCase{"BroughtThereByTheCanvasScale",
                                       {1130, 570},
                                       [](Button*& b, RectTransform* canvas) {
                                         b = TopRightButton(canvas);
                                         canvas->gameObject().AddComponent<CanvasScaler>();
                                       },
                                       [](Button*&, RectTransform* canvas) {
                                         canvas->gameObject().GetComponent<CanvasScaler>()->SetScaleFactor(2);
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// Hit tests keep what they found between frames; each change here must show in the very next one.
struct HitChangeCase {
  const char* name;
  // Naming the struct here also declares it, so the case type can come before the definition of
  // HitScene.
  std::function<void(struct HitScene&)> change;
  // Name of the object the first hit belongs to, or "nothing" for an empty result.
  const char* topMost;
};

// The handles a case needs to change one thing in the scene. They point at objects in the test's
// world, which the test fills in before calling `change`.
struct HitScene {
  engine::Canvas* main = nullptr;
  engine::Canvas* other = nullptr;
  RectTransform* window = nullptr;  // masks what it holds
  RectTransform* holder = nullptr;
  CanvasGroup* group = nullptr;
  Image* front = nullptr;
  // Adds a full-size image as the last child of the holder, hence on top of `front`.
  std::function<Image*(const std::string&)> addImage;
};

void PrintTo(const HitChangeCase& c, std::ostream* os) { *os << c.name; }

RectTransform* RectOf(Graphic* g) { return g->rectTransform(); }

class HitTestAfterAChange : public gc_test::UiTest, public ::testing::WithParamInterface<HitChangeCase> {};

TEST_P(HitTestAfterAChange, SeesItAtOnce) {
  const HitChangeCase& c = GetParam();
  // Canvas > window (mask) > holder (group) > back, front; another canvas below with one image,
  // all covering (150, 150).
  HitScene scene;
  RectTransform* canvas = Canvas("main", 0);
  scene.main = CanvasOf(canvas);
  // Sorted below the main canvas, so its image is hit only once nothing on the main canvas catches
  // the point. That makes "other" the expected answer whenever a change takes out the whole main
  // canvas at that point.
  RectTransform* otherRoot = Canvas("other", -1);
  scene.other = CanvasOf(otherRoot);
  ImageAt("other", otherRoot, 100, 100, 200, 200);
  scene.window = Panel("window", canvas, 100, 100, 200, 200);
  // Clips hits as well as drawing: a point outside the window must miss the images inside, even
  // where their own rectangles cover it.
  scene.window->gameObject().AddComponent<RectMask2D>();
  scene.holder = Panel("holder", scene.window, 0, 0, 200, 200);
  scene.group = scene.holder->gameObject().AddComponent<CanvasGroup>();
  ImageAt("back", scene.holder, 0, 0, 200, 200);
  scene.front = ImageAt("front", scene.holder, 0, 0, 200, 200);
  // Captures the scene by reference, so it can be called only while this test body runs.
  scene.addImage = [this, &scene](const std::string& name) { return ImageAt(name, scene.holder, 0, 0, 200, 200); };
  const Vector2 point{150, 150};
  MouseTo(point);
  world.Step();
  // Asks the event system afresh on each call and runs no frame, so it shows what a hit test sees
  // at that very moment.
  const auto topMost = [&] {
    const std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll(point);
    return hits.empty() ? std::string("nothing") : hits.front().gameObject->name();
  };
  ASSERT_EQ(topMost(), "front");
  // The second query may be answered from what the first one kept. Having it filled and used
  // before the change is what makes a stale answer possible, and so detectable.
  ASSERT_EQ(topMost(), "front");  // the kept list, unchanged
  c.change(scene);
  // Checked before any frame runs, then again after one, so neither the immediate query nor the
  // frame's own refresh may bring back the old answer.
  EXPECT_EQ(topMost(), c.topMost);
  world.Step();
  EXPECT_EQ(topMost(), c.topMost);
}

// "back" is expected where only the front image leaves the point, "other" where everything on the
// main canvas does. Worked for x at 150: moving the front by 120 puts it at 220 to 420; a 20 wide
// mask, or the holder at a tenth of its scale, covers 100 to 120; a pivot at the far corner, or
// the holder turned by 180 degrees, covers -100 to 100; a canvas scale of 0.25 brings the window
// to 25 to 75. OtherCanvasSortsAbove hides nothing and only reverses the canvas order.
INSTANTIATE_TEST_SUITE_P(
    Ui, HitTestAfterAChange,
    ::testing::Values(
        HitChangeCase{"NothingChanges", [](HitScene&) {}, "front"},
        HitChangeCase{"FrontDeactivated", [](HitScene& s) { s.front->gameObject().SetActive(false); }, "back"},
        HitChangeCase{"FrontDisabled", [](HitScene& s) { s.front->SetEnabled(false); }, "back"},
        HitChangeCase{"FrontStopsCatchingPresses", [](HitScene& s) { s.front->raycastTarget = false; }, "back"},
        HitChangeCase{"FrontMovedBehind", [](HitScene& s) { s.front->transform().SetSiblingIndex(0); }, "back"},
        HitChangeCase{"FrontTakenOffTheCanvas", [](HitScene& s) { s.front->transform().SetParent(nullptr); }, "back"},
        HitChangeCase{"FrontDestroyed", [](HitScene& s) { DestroyImmediate(&s.front->gameObject()); },
                      "back"},
        HitChangeCase{"ImageAddedOnTop", [](HitScene& s) { s.addImage("added"); }, "added"},
        HitChangeCase{"GroupStopsBlocking", [](HitScene& s) { s.group->blocksRaycasts = false; }, "other"},
        HitChangeCase{"MaskShrinks", [](HitScene& s) { s.window->SetSizeDelta({20, 20}); }, "other"},
        HitChangeCase{"CanvasTakesNoPointerEvents", [](HitScene& s) { s.main->receivesPointerEvents = false; },
                      "other"},
        HitChangeCase{"CanvasDisabled", [](HitScene& s) { s.main->SetEnabled(false); }, "other"},
        HitChangeCase{"OtherCanvasSortsAbove", [](HitScene& s) { s.other->sortingOrder = 5; }, "other"},
        // What moves a widget without changing the tree: the hit tests read geometry, not a flag.
        HitChangeCase{"FrontMovedAway", [](HitScene& s) { RectOf(s.front)->SetAnchoredPosition({120, 0}); }, "back"},
        HitChangeCase{"FrontMovedAsAPlainTransform",
                      [](HitScene& s) { s.front->transform().SetLocalPosition({120, 0, 0}); }, "back"},
        HitChangeCase{"FrontShrinks", [](HitScene& s) { RectOf(s.front)->SetSizeDelta({10, 10}); }, "back"},
        HitChangeCase{"FrontPivotMoved", [](HitScene& s) { RectOf(s.front)->SetPivot({1, 1}); }, "back"},
        HitChangeCase{"HolderScaledDown", [](HitScene& s) { s.holder->SetLocalScale({0.1f, 0.1f, 1}); }, "other"},
        HitChangeCase{"HolderTurned",
                      [](HitScene& s) { s.holder->SetLocalRotation(Quaternion::Euler(0, 0, 180)); }, "other"},
        HitChangeCase{"MaskMovedAway", [](HitScene& s) { s.window->SetAnchoredPosition({300, 300}); }, "other"},
        HitChangeCase{"CanvasScaledUp", [](HitScene& s) { s.main->SetScaleFactor(0.25f); }, "other"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain transform between a widget and its canvas moves the widget without a rectangle knowing.
TEST_F(HitTestAfterAChange, SeesAPlainTransformBetweenWidgetAndCanvasMove) {
  RectTransform* canvas = Canvas();
  // Made without a RectTransform, so the chain of rectangles from the image up to the canvas is
  // broken by a plain transform.
  GameObject* mount = GameObject::Create("mount", canvas);
  Image* image = ImageAt("image", &mount->transform(), 0, 0, 200, 200);
  world.Step();
  // Taken from the image's actual rectangle, so the test need not assume where the mount puts it.
  const Vector2 point = image->rectTransform()->screenRect().center();
  const auto hits = [&] { return EventSystem::current()->RaycastAll(point).size(); };
  // Queried twice so that the second answer can come from the kept list before the mount moves.
  ASSERT_EQ(hits(), 1u);
  ASSERT_EQ(hits(), 1u);
  // A shift of 500 is more than the image's width of 200, so the old centre is clear of it. Only
  // the mount changes; the image's own anchored values stay as they were.
  mount->transform().SetLocalPosition(mount->transform().localPosition() + Vector3{500, 0, 0});
  EXPECT_EQ(hits(), 0u);
  world.Step();
  EXPECT_EQ(hits(), 0u);
}

}  // namespace
