#include "content/houseads/HouseAdTemplates.h"

#include <string>

#include "content/club/UiKit.h"
#include "crosspromo/PelkoAdsBanner.h"
#include "crosspromo/PelkoAdsNative.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {
namespace {

using PelkoLabs::PelkoAds::PelkoAdData;
using PelkoLabs::PelkoAds::PelkoAdsBanner;
using PelkoLabs::PelkoAds::PelkoAdsIcon;
using PelkoLabs::PelkoAds::PelkoAdsInterstitial;
using PelkoLabs::PelkoAds::PelkoAdsNative;
using UiKit::Node;

constexpr engine::Color kCard{0.10f, 0.12f, 0.18f, 0.96f};
constexpr engine::Color kStars{1.0f, 0.80f, 0.10f, 1.0f};
constexpr engine::Color kDownload{0.12f, 0.62f, 0.28f, 1.0f};

// Each view draws on its own canvas above the screens (below the faders).
engine::Prefab ViewTemplate(const char* name, engine::Vector2 reference, void (*fill)(engine::GameObject&, engine::Vector2)) {
  engine::Prefab prefab{name, [reference, fill](engine::GameObject& root) {
                          auto* canvas = root.AddComponent<engine::Canvas>();
                          canvas->sortingOrder = 900;
                          auto* scaler = root.AddComponent<engine::CanvasScaler>();
                          scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
                          scaler->SetReferenceResolution(reference);
                          fill(root, reference);
                        }};
  prefab.createRoot = [](std::string rootName, engine::Transform* parent) { return Node(rootName, parent); };
  return prefab;
}

engine::RawImage* Picture(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                          engine::Vector2 size) {
  engine::GameObject* obj = Node(name, parent);
  UiKit::Place(*obj, anchor, pos, size);
  auto* image = obj->AddComponent<engine::RawImage>();
  image->raycastTarget = false;
  return image;
}

engine::Image* StarsFill(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
  engine::Image* stars = UiKit::Panel(parent, "RateStarsFill", anchor, pos, size, kStars);
  stars->type = engine::Image::Type::Filled;
  stars->fillMethod = engine::Image::FillMethod::Horizontal;
  stars->raycastTarget = false;
  return stars;
}

engine::Text* LabelIn(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                      engine::Vector2 size, int fontSize) {
  engine::GameObject* box = Node(std::string(name) + "Box", parent);
  UiKit::Place(*box, anchor, pos, size);
  return UiKit::Label(&box->transform(), name, "", fontSize);
}

// The store link's button, its label large enough to read on a phone.
engine::Button* DownloadButton(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::Button* button = UiKit::MakeButton(parent, "DownloadBtn", "Download", UiKit::kCenter, pos, size, kDownload);
  for (auto* label : button->gameObject().GetComponentsInChildren<engine::Text>()) label->fontSize = 30;
  return button;
}

// A card at the middle of the left edge, where the menus keep free (their corners hold buttons):
// the whole card is the download button.
void FillIcon(engine::GameObject& root, engine::Vector2) {
  auto* view = root.AddComponent<PelkoAdsIcon>();
  engine::Button* card = UiKit::MakeButton(&root.transform(), "IconAd", "", {0.0f, 0.5f}, {170, 0}, {240, 300}, kCard);
  engine::Transform* t = &card->gameObject().transform();
  view->Components.DownloadBtn = card;
  view->Components.Icon = Picture(t, "Icon", UiKit::kTop, {0, -100}, {160, 160});
  view->Components.Name = LabelIn(t, "GameName", UiKit::kTop, {0, -205}, {230, 40}, 24);
  view->Components.RateStarsFill = StarsFill(t, UiKit::kTop, {-30, -255}, {120, 22});
  view->Components.RateStarsValue = LabelIn(t, "RateStarsValue", UiKit::kTop, {70, -255}, {90, 30}, 20);
}

// Full screen: the picture over a dim backdrop, the game's line below, close in the corner.
void FillInterstitial(engine::GameObject& root, engine::Vector2 reference) {
  auto* view = root.AddComponent<PelkoAdsInterstitial>();
  engine::Transform* t = &root.transform();
  engine::Image* dim = UiKit::Panel(t, "Backdrop", UiKit::kCenter, {0, 0}, reference, {0, 0, 0, 0.85f});
  dim->raycastTarget = true;  // the ad takes every press while it is up
  const bool portrait = reference.y > reference.x;
  const engine::Vector2 imageSize = portrait ? engine::Vector2{960, 540} : engine::Vector2{1280, 720};
  view->Components.AdBG = Picture(t, "AdBG", UiKit::kCenter, {0, 0}, reference);
  view->Components.AdBG->color = {1, 1, 1, 0.25f};
  view->Components.AdImage = Picture(t, "AdImage", UiKit::kCenter, {0, 120}, imageSize);
  const float rowY = 120 - imageSize.y / 2 - 110;
  engine::Image* row = UiKit::Panel(t, "Info", UiKit::kCenter, {0, rowY}, {imageSize.x, 180}, kCard);
  engine::Transform* r = &row->gameObject().transform();
  const float left = -imageSize.x / 2;
  view->Components.Icon = Picture(r, "Icon", UiKit::kCenter, {left + 90, 0}, {150, 150});
  // The game's line runs from beside the icon to short of the Download button.
  const float lineWidth = imageSize.x - 470, lineX = left + 180 + lineWidth / 2;
  view->Components.Name = LabelIn(r, "GameName", UiKit::kCenter, {lineX, 40}, {lineWidth, 50}, 30);
  view->Components.PromoText = LabelIn(r, "GamePromo", UiKit::kCenter, {lineX, -20}, {lineWidth, 50}, 30);
  view->Components.RateStarsFill = StarsFill(r, UiKit::kCenter, {left + 300, -65}, {150, 24});
  view->Components.RateStarsValue = LabelIn(r, "RateStarsValue", UiKit::kCenter, {left + 440, -65}, {110, 30}, 20);
  view->Components.DownloadBtn =
      DownloadButton(r, {imageSize.x / 2 - 150, 0}, {240, 90});
  engine::Button* close =
      UiKit::MakeButton(t, "CloseBtn", "X", UiKit::kTopRight, {-70, -70}, {90, 90}, {0.3f, 0.3f, 0.3f, 0.9f});
  view->Components.CloseBtn = close;
  engine::Image* fill = UiKit::Panel(&close->gameObject().transform(), "CloseFill", UiKit::kCenter, {0, 0}, {90, 90},
                                     {1, 1, 1, 0.35f});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Radial360;
  fill->raycastTarget = false;
  view->Components.CloseFill = fill;
}

// The game's line beside its icon: name, promotional text, stars and their count, from `left`.
void InfoColumn(PelkoAdData& c, engine::Transform* t, float left, float width, float nameY) {
  c.Name = LabelIn(t, "GameName", UiKit::kCenter, {left + width / 2, nameY}, {width, 44}, 28);
  c.PromoText = LabelIn(t, "GamePromo", UiKit::kCenter, {left + width / 2, nameY - 44}, {width, 40}, 22);
  c.RateStarsFill = StarsFill(t, UiKit::kCenter, {left + 75, nameY - 90}, {150, 24});
  c.RateStarsValue = LabelIn(t, "RateStarsValue", UiKit::kCenter, {left + 215, nameY - 90}, {110, 30}, 20);
}

// A strip along the bottom edge; its small close button takes it away.
void FillBanner(engine::GameObject& root, engine::Vector2 reference) {
  auto* view = root.AddComponent<PelkoAdsBanner>();
  auto& c = view->Components;
  const float width = reference.y > reference.x ? 1040.0f : 1200.0f;
  constexpr float height = 150.0f;
  engine::Image* strip = UiKit::Panel(&root.transform(), "BannerAd", {0.5f, 0.0f}, {0, height / 2 + 8},
                                      {width, height}, kCard);
  strip->raycastTarget = true;  // presses on the strip stay with the ad
  engine::Transform* t = &strip->gameObject().transform();
  const float left = -width / 2;
  c.Icon = Picture(t, "Icon", UiKit::kCenter, {left + 75, 0}, {120, 120});
  InfoColumn(c, t, left + 150, width - 490, 45);
  c.DownloadBtn = DownloadButton(t, {width / 2 - 185, 0}, {220, 90});
  c.CloseBtn = UiKit::MakeButton(t, "CloseBtn", "X", UiKit::kCenter, {width / 2 - 35, 0}, {50, 50},
                                 {0.3f, 0.3f, 0.3f, 0.9f});
}

// A card with the game's still, over the lower middle of the screen (below a loading title, above
// a loading bar); a positioned show moves the card.
void FillNative(engine::GameObject& root, engine::Vector2 reference) {
  auto* view = root.AddComponent<PelkoAdsNative>();
  auto& c = view->Components;
  const bool portrait = reference.y > reference.x;
  const engine::Vector2 size = portrait ? engine::Vector2{960, 720} : engine::Vector2{1100, 300};
  engine::Image* card = UiKit::Panel(&root.transform(), "NativeAd", UiKit::kCenter, {0, portrait ? -200.0f : -100.0f},
                                     size, kCard);
  card->raycastTarget = true;
  view->NativeObject = UiKit::RectOf(card->gameObject());
  engine::Transform* t = &card->gameObject().transform();
  if (portrait) {
    // Still on top, the game's line and the button below it.
    c.AdImage = Picture(t, "AdImage", UiKit::kCenter, {0, 150}, {900, 400});
    c.Icon = Picture(t, "Icon", UiKit::kCenter, {-390, -210}, {130, 130});
    InfoColumn(c, t, -310, 400, -150);
    c.DownloadBtn = DownloadButton(t, {320, -210}, {220, 90});
  } else {
    // Still on the left, the game's line and the button on the right.
    c.AdImage = Picture(t, "AdImage", UiKit::kCenter, {-300, 0}, {480, 270});
    c.Icon = Picture(t, "Icon", UiKit::kCenter, {30, 60}, {110, 110});
    InfoColumn(c, t, 100, 420, 90);
    c.DownloadBtn = DownloadButton(t, {280, -80}, {220, 80});
  }
}

}  // namespace

void RegisterHouseAdTemplates() {
  const std::string base = "PelkoLabs/Vantor/PelkoAds/Prefabs/";
  for (const auto& [orientation, reference] :
       {std::pair{"Landscape", engine::Vector2{1920, 1080}}, std::pair{"Portrait", engine::Vector2{1080, 1920}}}) {
    const std::string folder = base + orientation + "/";
    engine::Resources::RegisterPrefab(folder + "IconAd", ViewTemplate("IconAd", reference, FillIcon));
    engine::Resources::RegisterPrefab(folder + "InterstitialAd", ViewTemplate("InterstitialAd", reference, FillInterstitial));
    engine::Resources::RegisterPrefab(folder + "BannerAd", ViewTemplate("BannerAd", reference, FillBanner));
    engine::Resources::RegisterPrefab(folder + "NativeAd", ViewTemplate("NativeAd", reference, FillNative));
  }
}

}  // namespace content
