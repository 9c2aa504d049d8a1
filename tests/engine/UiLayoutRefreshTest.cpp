// Layout after changes that no setter of the moved rectangles reports: the screen, scale factors,
// canvases coming, going and being reparented, text that resizes a fitted label. Both the computed
// geometry and the transforms (which code that treats UI objects as plain transforms reads) must
// follow within the frame.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/rendering/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;

namespace {

using gc_test::ExpectRect;

// The transform hierarchy places a rectangle's pivot where its layout says.
void ExpectTransformMatchesLayout(const RectTransform& rt) {
  SCOPED_TRACE(rt.gameObject().name());
  const Vector3 layout = rt.UiTransformPoint(Vector3::zero());
  const Vector3 placed = rt.position();
  EXPECT_NEAR(placed.x, layout.x, 1e-3f);
  EXPECT_NEAR(placed.y, layout.y, 1e-3f);
  EXPECT_NEAR(rt.lossyScale().x, rt.UiTransformPoint(Vector3::right()).x - layout.x, 1e-4f);
}

// A screen-space canvas under a plain object, with a 100 x 100 box in its top-right corner and a
// 20 x 20 dot at the box's bottom-left.
struct Hud {
  GameObject* rig = nullptr;
  engine::Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
  RectTransform* box = nullptr;
  RectTransform* dot = nullptr;
  GameObject* outer = nullptr;  // another canvas, for the cases that nest this one
};

struct RefreshCase {
  const char* name;
  std::function<void(Hud&)> arrange;  // before the first frames
  std::function<void(Hud&)> change;   // after them
  // Where the box ends up, in screen pixels, and its size.
  float x, y, size;
};

class LayoutFollowsUnreportedChanges : public gc_test::UiTest, public ::testing::WithParamInterface<RefreshCase> {
 protected:
  void TearDown() override { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_P(LayoutFollowsUnreportedChanges, GeometryAndTransformsFollowWithinTheFrame) {
  const RefreshCase& c = GetParam();
  Hud h;
  h.rig = GameObject::Create("rig");
  h.root = RectOf(GameObject::CreateWith<RectTransform>("hud", &h.rig->transform()));
  h.canvas = h.root->gameObject().AddComponent<engine::Canvas>();
  h.box = Panel("box", h.root, 0, 0, 0, 0);
  h.box->Place({1, 1}, {-50, -50}, {100, 100});
  h.dot = Panel("dot", h.box, 10, 10, 20, 20);
  if (c.arrange) c.arrange(h);
  world.Step();
  world.Step();
  c.change(h);
  world.Step();
  ExpectRect(h.box->screenRect(), c.x, c.y, c.size, c.size);
  ExpectRect(h.dot->screenRect(), c.x + c.size * 0.1f, c.y + c.size * 0.1f, c.size * 0.2f, c.size * 0.2f);
  for (const RectTransform* rt : {h.root, h.box, h.dot}) ExpectTransformMatchesLayout(*rt);
}

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

// Puts the rig under another rectangle, at the screen's centre both as a canvas and as a plain
// rectangle, so that the canvas coming or going moves nothing by itself.
void UnderOuter(Hud& h, bool outerIsCanvas) {
  h.outer = GameObject::CreateWith<RectTransform>("outer");
  static_cast<RectTransform&>(h.outer->transform()).SetAnchoredPosition({640, 360});
  if (outerIsCanvas) h.outer->AddComponent<engine::Canvas>();
  h.rig->transform().SetParent(&h.outer->transform(), false);
}
void NestUnderOuter(Hud& h) { UnderOuter(h, true); }

const RefreshCase kRefreshCases[] = {
    {"ScreenResized", nullptr, [](Hud&) { Screen::SetResolution(1920, 1080); }, 1920 - 100, 1080 - 100, 100},
    {"ScalerFactorSet", [](Hud& h) { h.root->gameObject().AddComponent<CanvasScaler>(); },
     [](Hud& h) { h.root->gameObject().GetComponent<CanvasScaler>()->SetScaleFactor(2); }, 1280 - 200, 720 - 200, 200},
    {"ScalerFollowsTheScreen",
     [](Hud& h) {
       auto* scaler = h.root->gameObject().AddComponent<CanvasScaler>();
       scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
       scaler->SetReferenceResolution({1280, 720});
     },
     [](Hud&) { Screen::SetResolution(640, 360); }, 640 - 50, 360 - 50, 50},
    {"CanvasScaleFactorSet", nullptr, [](Hud& h) { h.canvas->SetScaleFactor(2); }, 1280 - 200, 720 - 200, 200},
    {"ScalerAddedOverACanvasFactor", [](Hud& h) { h.canvas->SetScaleFactor(2); },
     [](Hud& h) { h.root->gameObject().AddComponent<CanvasScaler>(); }, 1280 - 100, 720 - 100, 100},
    {"ScalerRemoved", [](Hud& h) { h.root->gameObject().AddComponent<CanvasScaler>()->SetScaleFactor(2); },
     [](Hud& h) { DestroyImmediate(h.root->gameObject().GetComponent<CanvasScaler>()); }, 1280 - 100, 720 - 100, 100},
    {"ScreenResizedWhileTheCanvasWasDisabled", [](Hud& h) { h.canvas->SetEnabled(false); },
     [](Hud& h) {
       Screen::SetResolution(1920, 1080);
       h.canvas->gameObject().world().Step();
       h.canvas->SetEnabled(true);
     },
     1920 - 100, 1080 - 100, 100},
    {"ScreenResizedWhileTheCanvasWasInactive", [](Hud& h) { h.rig->SetActive(false); },
     [](Hud& h) {
       Screen::SetResolution(1920, 1080);
       h.rig->world().Step();
       h.rig->SetActive(true);
     },
     1920 - 100, 1080 - 100, 100},
    {"PlainParentMovedAndScaled", nullptr,
     [](Hud& h) {
       h.rig->transform().SetPosition({300, -40, 5});
       h.rig->transform().SetLocalScale({2, 2, 2});
     },
     1280 - 100, 720 - 100, 100},
    {"PlainParentMovedAfterACanvasCameBackFromWorldSpace",
     [](Hud& h) {
       h.canvas->SetRenderMode(RenderMode::WorldSpace);
       h.canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
     },
     [](Hud& h) {
       h.rig->transform().SetPosition({300, -40, 5});
       h.rig->transform().SetLocalScale({2, 2, 2});
     },
     1280 - 100, 720 - 100, 100},
    {"NestedCanvasMadeARootByReparentingItsPlainParent", NestUnderOuter,
     [](Hud& h) { h.rig->transform().SetParent(nullptr, false); }, 1280 - 100, 720 - 100, 100},
    {"CanvasAboveDestroyed", NestUnderOuter, [](Hud& h) { DestroyImmediate(h.outer->GetComponent<engine::Canvas>()); },
     1280 - 100, 720 - 100, 100},
    // Nested, the canvas is the 100 x 100 rectangle its RectTransform says, centred on the rig
    // (at the outer canvas's origin, the screen's centre); the box hangs off its top-right corner.
    {"RootCanvasNestedByReparentingItsPlainParent", nullptr, NestUnderOuter, 640 + 50 - 100, 360 + 50 - 100, 100},
    {"CanvasAddedAbove", [](Hud& h) { UnderOuter(h, false); }, [](Hud& h) { h.outer->AddComponent<engine::Canvas>(); },
     640 + 50 - 100, 360 + 50 - 100, 100},
};

INSTANTIATE_TEST_SUITE_P(UiLayout, LayoutFollowsUnreportedChanges, ::testing::ValuesIn(kRefreshCases),
                         [](const auto& info) { return std::string(info.param.name); });

class UiLayoutRefreshTest : public gc_test::UiTest {};

TEST_F(UiLayoutRefreshTest, ReparentingRightAfterAFrameKeepsTheScreenPlace) {
  auto* canvas = Canvas();
  auto* panel = Panel("panel", canvas, 130, 80, 50, 50);
  auto* other = Panel("other", canvas, 400, 300, 200, 200);
  world.Step();  // every cache is filled and current
  panel->SetParent(other, true);
  ExpectRect(panel->screenRect(), 130, 80, 50, 50);
  EXPECT_EQ(panel->anchoredPosition(), Vector2(130 - 400, 80 - 300));
  world.Step();
  ExpectRect(panel->screenRect(), 130, 80, 50, 50);
  ExpectTransformMatchesLayout(*panel);
}

// A row sized to its content: a label that fits its text, then an icon. Nothing but the text changes.
TEST_F(UiLayoutRefreshTest, FittedLabelAndTheRowAfterItFollowATextChange) {
  auto* canvas = Canvas();
  auto* row = Panel("row", canvas, 100, 100, 10, 40);
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->padding = {5, 5, 0, 0};
  group->spacing = 10;
  group->childControlWidth = true;
  group->childForceExpandWidth = false;
  row->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* labelRect = Panel("label", row, 0, 0, 10, 40);
  auto* label = labelRect->gameObject().AddComponent<Text>();
  label->text = "7";
  auto* icon = Panel("icon", row, 0, 0, 30, 30);
  auto* iconSize = icon->gameObject().AddComponent<LayoutElement>();
  iconSize->preferredWidth = 30;
  world.Step();
  for (const char* text : {"77777", "7777777777", "7"}) {
    SCOPED_TRACE(text);
    label->text = text;
    world.Step();
    const float width = Text::Measure(*label, 0).x;
    ASSERT_GT(width, 0.0f);
    EXPECT_NEAR(labelRect->rect().width, width, 1e-3f);
    EXPECT_NEAR(icon->screenRect().x, 100 + 5 + width + 10, 1e-3f);
    EXPECT_NEAR(row->rect().width, 5 + width + 10 + 30 + 5, 1e-3f);
    ExpectTransformMatchesLayout(*icon);
  }
}

}  // namespace
