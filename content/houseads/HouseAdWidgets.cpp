/*
 * Supplies the canvas set-up, the small widgets and the shared layouts from which the house-ad
 * views are put together. ViewTemplate wraps a fill function in a prefab; the fill function then
 * calls a layout, which places widgets by fixed offsets and writes their pointers into the
 * PelkoAdData it was given. Layouts work in units of the reference resolution and choose their
 * sizes by whether it is taller than wide.
 */
#include "content/houseads/HouseAdWidgets.h"

#include <string>

#include "content/club/UiKit.h"
#include "engine/ui/Canvas.h"

namespace content::HouseAdWidgets {

using UiKit::Node;

engine::Prefab ViewTemplate(const char* name, engine::Vector2 reference, void (*fill)(engine::GameObject&, engine::Vector2)) {
  // The reference and the function pointer are captured by value, since the builder outlives this
  // call. The canvas and its scaler are in place before the fill function adds any widgets.
  engine::Prefab prefab{name, [reference, fill](engine::GameObject& root) {
                          auto* canvas = root.AddComponent<engine::Canvas>();
                          // 900 lies between the interval-ad canvas at 850 and the faders at 1000.
                          canvas->sortingOrder = 900;
                          auto* scaler = root.AddComponent<engine::CanvasScaler>();
                          scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
                          scaler->SetReferenceResolution(reference);
                          fill(root, reference);
                        }};
  // The canvas sits on the root itself, so the root is made through Node to have a RectTransform.
  prefab.createRoot = [](std::string rootName, engine::Transform* parent) { return Node(rootName, parent); };
  return prefab;
}

engine::RawImage* Picture(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                          engine::Vector2 size) {
  engine::GameObject* obj = Node(name, parent);
  UiKit::Place(*obj, anchor, pos, size);
  auto* image = obj->AddComponent<engine::RawImage>();
  // Pictures let presses through to the card or backdrop behind them.
  image->raycastTarget = false;
  return image;
}

engine::Image* StarsFill(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
  engine::Image* stars = UiKit::Panel(parent, "RateStarsFill", anchor, pos, size, kStars);
  // As a horizontal fill, the bar can show a fraction of its width, so a rating needs no separate
  // star objects.
  stars->type = engine::Image::Type::Filled;
  stars->fillMethod = engine::Image::FillMethod::Horizontal;
  stars->raycastTarget = false;
  return stars;
}

engine::Text* LabelIn(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                      engine::Vector2 size, int fontSize) {
  // Label stretches over its parent, so this box carries the position and size. The box is named
  // after the label with "Box" added, and the text starts empty for the caller or the view to set.
  engine::GameObject* box = Node(std::string(name) + "Box", parent);
  UiKit::Place(*box, anchor, pos, size);
  return UiKit::Label(&box->transform(), name, "", fontSize);
}

engine::Button* DownloadButton(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::Button* button = UiKit::MakeButton(parent, "DownloadBtn", "Download", UiKit::kCenter, pos, size, kDownload);
  // MakeButton gives its label font size 20 and returns only the button, so the label is looked up
  // among the children to enlarge it.
  for (auto* label : button->gameObject().GetComponentsInChildren<engine::Text>()) label->fontSize = 30;
  return button;
}

void InterstitialLayout(PelkoAdData& c, engine::GameObject& root, engine::Vector2 reference) {
  engine::Transform* t = &root.transform();
  // The backdrop is made first so that the widgets added after it lie on top.
  engine::Image* dim = UiKit::Panel(t, "Backdrop", UiKit::kCenter, {0, 0}, reference, {0, 0, 0, 0.85f});
  dim->raycastTarget = true;  // the ad takes every press while it is up
  const bool portrait = reference.y > reference.x;
  const engine::Vector2 imageSize = portrait ? engine::Vector2{960, 540} : engine::Vector2{1280, 720};
  c.AdBG = Picture(t, "AdBG", UiKit::kCenter, {0, 0}, reference);
  c.AdBG->color = {1, 1, 1, 0.25f};
  c.AdImage = Picture(t, "AdImage", UiKit::kCenter, {0, 120}, imageSize);
  // Leaves 20 units between the picture and the 180-unit row. In landscape the picture's lower
  // edge is 120 - 360 = -240 and the row's centre -350, so the row runs from -260 to -440; in
  // portrait the centre is -260.
  const float rowY = 120 - imageSize.y / 2 - 110;
  engine::Image* row = UiKit::Panel(t, "Info", UiKit::kCenter, {0, rowY}, {imageSize.x, 180}, kCard);
  engine::Transform* r = &row->gameObject().transform();
  const float left = -imageSize.x / 2;
  c.Icon = Picture(r, "Icon", UiKit::kCenter, {left + 90, 0}, {150, 150});
  // The game's line runs from beside the icon to short of the Download button.
  const float lineWidth = imageSize.x - 470, lineX = left + 180 + lineWidth / 2;
  // In landscape left is -640 and the line is 810 wide around -55, so it spans -460 to 350,
  // between the icon's edge at -475 and the button's at 370.
  c.Name = LabelIn(r, "GameName", UiKit::kCenter, {lineX, 40}, {lineWidth, 50}, 30);
  c.PromoText = LabelIn(r, "GamePromo", UiKit::kCenter, {lineX, -20}, {lineWidth, 50}, 30);
  c.RateStarsFill = StarsFill(r, UiKit::kCenter, {left + 300, -65}, {150, 24});
  c.RateStarsValue = LabelIn(r, "RateStarsValue", UiKit::kCenter, {left + 440, -65}, {110, 30}, 20);
  c.DownloadBtn =
      DownloadButton(r, {imageSize.x / 2 - 150, 0}, {240, 90});
  engine::Button* close =
      UiKit::MakeButton(t, "CloseBtn", "X", UiKit::kTopRight, {-70, -70}, {90, 90}, {0.3f, 0.3f, 0.3f, 0.9f});
  c.CloseBtn = close;
  // The fill covers the whole close button, so it must not take presses or the button beneath
  // would get none. Its amount is left to whoever uses CloseFill.
  engine::Image* fill = UiKit::Panel(&close->gameObject().transform(), "CloseFill", UiKit::kCenter, {0, 0}, {90, 90},
                                     {1, 1, 1, 0.35f});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  fill->raycastTarget = false;
  c.CloseFill = fill;
}

void InfoColumn(PelkoAdData& c, engine::Transform* t, float left, float width, float nameY) {
  // Offsets are from the parent's centre and name a widget's middle, so half the width is added to
  // the left edge: left -310 and width 400 give -110. The rows below step down from nameY by 44
  // and 90. The stars and their value reach to left + 270 whatever the width, so a narrower column
  // would not contain them.
  c.Name = LabelIn(t, "GameName", UiKit::kCenter, {left + width / 2, nameY}, {width, 44}, 28);
  c.PromoText = LabelIn(t, "GamePromo", UiKit::kCenter, {left + width / 2, nameY - 44}, {width, 40}, 22);
  c.RateStarsFill = StarsFill(t, UiKit::kCenter, {left + 75, nameY - 90}, {150, 24});
  c.RateStarsValue = LabelIn(t, "RateStarsValue", UiKit::kCenter, {left + 215, nameY - 90}, {110, 30}, 20);
}

// Below a loading title, above a loading bar.
engine::RectTransform* NativeCard(PelkoAdData& c, engine::GameObject& root, engine::Vector2 reference) {
  const bool portrait = reference.y > reference.x;
  const engine::Vector2 size = portrait ? engine::Vector2{960, 720} : engine::Vector2{1100, 300};
  engine::Image* card = UiKit::Panel(&root.transform(), "NativeAd", UiKit::kCenter, {0, portrait ? -200.0f : -100.0f},
                                     size, kCard);
  // Presses on the bare parts of the card stop here, as on the banner's strip.
  card->raycastTarget = true;
  engine::Transform* t = &card->gameObject().transform();
  if (portrait) {
    // Still on top, the game's line and the button below it.
    c.AdImage = Picture(t, "AdImage", UiKit::kCenter, {0, 150}, {900, 400});
    c.Icon = Picture(t, "Icon", UiKit::kCenter, {-390, -210}, {130, 130});
    // The column spans -310 to 90, between the icon, which ends at -325, and the button, which
    // starts at 210.
    InfoColumn(c, t, -310, 400, -150);
    c.DownloadBtn = DownloadButton(t, {320, -210}, {220, 90});
  } else {
    // Still on the left, the game's line and the button on the right.
    c.AdImage = Picture(t, "AdImage", UiKit::kCenter, {-300, 0}, {480, 270});
    c.Icon = Picture(t, "Icon", UiKit::kCenter, {30, 60}, {110, 110});
    // The column spans -60 + 160 = 100 to 520, inside the card's right edge at 550. Its last row
    // is at y 0, which leaves room for the button from -40 down to -120.
    InfoColumn(c, t, 100, 420, 90);
    c.DownloadBtn = DownloadButton(t, {280, -80}, {220, 80});
  }
  // Not null here, because Panel makes its object through Node.
  return UiKit::RectOf(card->gameObject());
}

}  // namespace content::HouseAdWidgets
