// Rect transform geometry, canvas scaling, layout groups and the draw list the window reads.
#include <string>
#include <vector>

#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;

namespace {

using gc_test::ExpectRect;

class UiLayoutTest : public gc_test::UiTest {};

TEST_F(UiLayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  auto* canvas = Canvas();
  auto* bar = Panel("top bar", canvas, 0, 0, 0, 0);
  bar->SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
  bar->SetPivot({0.5f, 1});
  // On an axis where the anchors are apart, the size delta is added to the span between them: 1280
  // - 20 = 1260 wide. On the other axis the anchors coincide, so 80 is the height itself.
  bar->SetSizeDelta({-20, 80});
  // The pivot is the middle of the top edge, so the top lies 10 below the screen's 720 and the
  // bottom at 710 - 80 = 630.
  bar->SetAnchoredPosition({0, -10});
  ExpectRect(bar->screenRect(), 10, 720 - 90, 1260, 80);
  EXPECT_EQ(bar->offsetMin(), Vector2(10, -90));
  EXPECT_EQ(bar->offsetMax(), Vector2(-10, -10));

  auto* icon = Panel("icon", bar, 0, 0, 0, 0);
  // Anchored to the middle of the bar's right edge, (1270, 670). With the pivot on the icon's own
  // right edge and an offset of -5, it spans x 1225 to 1265 and y 650 to 690.
  icon->SetAnchors({1, 0.5f}, {1, 0.5f});
  icon->SetPivot({1, 0.5f});
  icon->SetSizeDelta({40, 40});
  icon->SetAnchoredPosition({-5, 0});
  ExpectRect(icon->screenRect(), 1270 - 45, 720 - 50 - 20, 40, 40);

  // Moves the left edge alone: the right edge stays at 1270, so the width becomes 1170.
  bar->SetOffsetMin({100, -90});
  ExpectRect(bar->screenRect(), 100, 630, 1170, 80);
  // No frame follows. The icon depends on the screen through the bar and the canvas, and all of
  // that chain must be current on the next read: the bar now ends at 1920 - 10 = 1910.
  Screen::SetResolution(1920, 1080);
  SCOPED_TRACE("anchored to the resized screen");
  ExpectRect(icon->screenRect(), 1910 - 45, 1080 - 50 - 20, 40, 40);
}

TEST_F(UiLayoutTest, GeometryFollowsEveryChangeAtOnce) {
  auto* canvas = Canvas();
  auto* outer = Panel("outer", canvas, 100, 100, 200, 200);
  auto* inner = Panel("inner", outer, 0, 0, 0, 0);
  // An inset of 10 on every side, so the inner rectangle is its parent's size less 20 on each
  // axis.
  inner->Stretch(10, 10, 10, 10);
  world.Step();
  ExpectRect(inner->screenRect(), 110, 110, 180, 180);
  outer->SetSizeDelta({400, 100});  // no frame in between: nothing may be stale
  ExpectRect(inner->screenRect(), 110, 110, 380, 80);
  auto* other = Panel("other", canvas, 500, 0, 50, 50);
  // The insets are kept, not the place on screen: within the 50 x 50 parent at (500, 0) that
  // leaves 30 x 30 at (510, 10).
  inner->SetParent(other, false);
  ExpectRect(inner->screenRect(), 510, 10, 30, 30);
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  // Every screen coordinate doubles, positions as well as sizes: 510 becomes 1020 and 30 becomes
  // 60.
  scaler->SetScaleFactor(2.0f);
  ExpectRect(inner->screenRect(), 1020, 20, 60, 60);
  other->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(inner->screenRect(), 1010, 10, 30, 30);  // scaled about the pivot, insets included
}

TEST_F(UiLayoutTest, CanvasScalerKeepsTheReferenceLayoutOnAnyScreen) {
  auto* canvas = Canvas();
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetMatchWidthOrHeight(0.5f);
  auto* corner = Panel("corner", canvas, 0, 0, 0, 0);
  corner->Place({1, 1}, {-50, -50}, {100, 100});
  // Width and height both shrink to half the reference, so the factor is 0.5 whatever the match
  // value. The corner box is still 100 units, which is now 50 pixels, and the canvas still
  // measures 960 / 0.5 = 1920 units.
  Screen::SetResolution(960, 540);
  EXPECT_FLOAT_EQ(canvas->gameObject().GetComponent<engine::Canvas>()->scaleFactor(), 0.5f);
  ExpectRect(corner->screenRect(), 960 - 50, 540 - 50, 50, 50);
  EXPECT_FLOAT_EQ(canvas->rect().width, 1920);
}

TEST_F(UiLayoutTest, MovingAUiObjectAsATransformMovesItsAnchoredPosition) {
  auto* canvas = Canvas();
  auto* panel = Panel("panel", canvas, 100, 100, 50, 50);
  // Writing the local position has to be carried over into the anchored position: 100 + 30 and 100
  // - 20 give (130, 80).
  panel->SetLocalPosition(panel->localPosition() + Vector3{30, -20, 0});
  EXPECT_EQ(panel->anchoredPosition(), Vector2(130, 80));
  ExpectRect(panel->screenRect(), 130, 80, 50, 50);
  // This parent sits in the canvas corner, so keeping the screen place leaves the anchored values
  // at (130, 80), and they are still that after the move back.
  auto* other = Panel("other", canvas, 0, 0, 10, 10);
  panel->SetParent(other, true);  // keeps its place on screen
  ExpectRect(panel->screenRect(), 130, 80, 50, 50);
  panel->SetParent(canvas, false);  // keeps its anchored values
  EXPECT_EQ(panel->anchoredPosition(), Vector2(130, 80));
}

TEST_F(UiLayoutTest, VerticalGroupStacksActiveChildrenFromTheTop) {
  auto* canvas = Canvas();
  auto* list = Panel("list", canvas, 100, 100, 200, 400);
  auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
  // Left, right, top, bottom. The items are centred in the remaining 180 units: 100 + 10 + (180 -
  // 100) / 2 = 150.
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  group->childAlignment = TextAnchor::UpperCenter;
  // With expansion off the spare height is not shared among the items, so they stay packed below
  // the top padding.
  group->childForceExpandHeight = false;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) items.push_back(Panel("item" + std::to_string(i), list, 0, 0, 100, 50));
  items[1]->gameObject().SetActive(false);
  // Lays everything out now, without running a frame.
  Canvas::ForceUpdateCanvases();
  ExpectRect(items[0]->screenRect(), 150, 500 - 20 - 50, 100, 50);
  SCOPED_TRACE("inactive children take no room");
  ExpectRect(items[2]->screenRect(), 150, 500 - 20 - 50 - 5 - 50, 100, 50);
}

TEST_F(UiLayoutTest, GridFillsRowsAndTheFitterSizesTheScrolledContent) {
  auto* canvas = Canvas();
  auto* view = ImageAt("view", canvas, 0, 0, 220, 100)->rectTransform();  // the image catches the drag
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  auto* content = Panel("content", view, 0, 0, 0, 0);
  // Stretched along the top of the view: the width follows the view's 220, while the height is
  // left for the fitter to set.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  // Two cells and a gap take 210 of the 220 units, and a third would not fit. Cell 3 is therefore
  // the second in row two, at x = 110 and y = 100 - 50 - 10 - 50 = -10, partly below the view. The
  // grid also replaces the 10 x 10 size the cells are created with.
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  scroll->horizontal = false;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Panel("cell" + std::to_string(i), content, 0, 0, 10, 10));
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(content->rect().height, 3 * 50 + 2 * 10) << "two columns fit, five cells need three rows";
  ExpectRect(cells[0]->screenRect(), 0, 50, 100, 50);
  ExpectRect(cells[3]->screenRect(), 110, -10, 100, 50);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";

  // Drag up by 40 pixels (the drag begins once the pointer has moved 10, at y = 70), then far beyond the end.
  MouseDown({100, 50});
  // The move to 55 stays under the threshold and the one to 70 starts the drag. Scrolling counts
  // from there, so 90 gives 20 units and not 40.
  for (float y : {55.f, 70.f, 90.f}) {
    MouseTo({100, y});
    world.Step();
  }
  EXPECT_NEAR(content->anchoredPosition().y, 20.0f, 1e-3f);
  // The content is 170 high and the view 100, so the scroll stops at 70 however far the pointer
  // goes.
  MouseTo({100, 900});
  world.Step();
  MouseUp({100, 900});
  EXPECT_NEAR(content->anchoredPosition().y, 70.0f, 1e-3f) << "clamped where the last row shows";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(UiLayoutTest, DrawListIsBackToFrontWithGroupAlphaAndTints) {
  // The second argument is the sorting order. This canvas is made first but has the higher order,
  // so its graphics must come after those of the other one.
  auto* hud = Canvas("hud", 10);
  auto* world3d = Canvas("below", 0);
  auto* back = ImageAt("back", hud, 0, 0, 100, 100);
  auto* label = GameObject::CreateWith<RectTransform>("label", &back->transform())->AddComponent<Text>();
  label->text = "07";
  auto* low = ImageAt("low", world3d, 0, 0, 100, 100);
  // The label is a child of this image, so the group's alpha reaches both. The button lies outside
  // the group and keeps its own colour.
  auto* group = back->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* button = ButtonAt("button", hud, 200, 0, 100, 100);
  button->SetInteractable(false);
  world.Step();
  const auto items = CanvasSystem::Get()->BuildDrawList();
  std::vector<std::string> names;
  for (const auto& it : items) names.push_back(it.graphic->name());
  EXPECT_EQ(names, (std::vector<std::string>{"low", "back", "label", "button"}));
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(items[2].color.a, label->color.a * 0.5f);
  EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[2].text, "07");
  EXPECT_EQ(items[3].color, button->colors.disabledColor);
  EXPECT_EQ(items[0].graphic, low);
}

TEST_F(UiLayoutTest, WorldSpaceCanvasFollowsItsParentAndProjectsThroughTheCamera) {
  auto* head = GameObject::Create("Head");
  head->transform().SetPosition({0, 2, 10});
  auto* canvasGo = GameObject::CreateWith<RectTransform>("countdown", &head->transform());
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  auto* rt = RectOf(canvasGo);
  // In world space these are world units. Centred on the head at (0, 2, 10), the corners run from
  // (-1, 1.5) to (1, 2.5).
  rt->SetSizeDelta({2, 1});
  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  Vector3 c[4];
  rt->GetWorldCorners(c);
  EXPECT_EQ(c[0], Vector3(-1, 1.5f, 10));
  // Only the parent moves. Corner 2 is the top right, expected at 4 + 1 = 5, while corner 0,
  // checked before, is the bottom left.
  head->transform().SetPosition({4, 2, 10});
  rt->GetWorldCorners(c);
  EXPECT_EQ(c[2], Vector3(5, 2.5f, 10));
  // The camera stands at the origin looking along z, so a canvas spanning x 3 to 5 projects into
  // the right half of the screen.
  const Rect screen = rt->screenRect();
  EXPECT_GT(screen.x, 640.0f) << "right of the screen centre";
  EXPECT_GT(screen.width, 0.0f);
  // Turned half round, the camera has the canvas behind it, and the screen rectangle must collapse
  // to zero width instead of showing a mirrored projection.
  camGo->transform().SetRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(rt->screenRect().width, 0.0f) << "behind the camera";
}

}  // namespace
