/*
 * Builds the house-ad views for the icon, interstitial, banner and native formats and registers
 * each as a prefab for both orientations. ViewTemplate sets up the canvas and calls the Fill
 * function it was given, which adds the view component to the root, builds the widgets and stores
 * them in the view's Components. The reference resolution passed along is also how a layout tells
 * the orientation: portrait when y is larger than x.
 */
#include "content/houseads/HouseAdTemplates.h"

#include <string>

#include "content/club/UiKit.h"
#include "content/houseads/HouseAdWidgets.h"
#include "crosspromo/PelkoAdsBanner.h"
#include "crosspromo/PelkoAdsNative.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Resources.h"

namespace content {
namespace {

using PelkoLabs::PelkoAds::PelkoAdsBanner;
using PelkoLabs::PelkoAds::PelkoAdsIcon;
using PelkoLabs::PelkoAds::PelkoAdsInterstitial;
using PelkoLabs::PelkoAds::PelkoAdsNative;
using namespace HouseAdWidgets;

// A card at the middle of the left edge, where the menus keep free (their corners hold buttons):
// the whole card is the download button.
void FillIcon(engine::GameObject& root, engine::Vector2) {
  // The reference goes unused, as the card has one size and place for both orientations.
  auto* view = root.AddComponent<PelkoAdsIcon>();
  engine::Button* card = UiKit::MakeButton(&root.transform(), "IconAd", "", {0.0f, 0.5f}, {170, 0}, {240, 300}, kCard);
  engine::Transform* t = &card->gameObject().transform();
  view->Components.DownloadBtn = card;
  view->Components.Icon = Picture(t, "Icon", UiKit::kTop, {0, -100}, {160, 160});
  view->Components.Name = LabelIn(t, "GameName", UiKit::kTop, {0, -205}, {230, 40}, 24);
  view->Components.RateStarsFill = StarsFill(t, UiKit::kTop, {-30, -255}, {120, 22});
  view->Components.RateStarsValue = LabelIn(t, "RateStarsValue", UiKit::kTop, {70, -255}, {90, 30}, 20);
}

void FillInterstitial(engine::GameObject& root, engine::Vector2 reference) {
  InterstitialLayout(root.AddComponent<PelkoAdsInterstitial>()->Components, root, reference);
}

// A strip along the bottom edge; its small close button takes it away.
void FillBanner(engine::GameObject& root, engine::Vector2 reference) {
  auto* view = root.AddComponent<PelkoAdsBanner>();
  auto& c = view->Components;
  const float width = reference.y > reference.x ? 1040.0f : 1200.0f;
  constexpr float height = 150.0f;
  // Half the height plus 8 puts the strip's centre at 83, which leaves 8 units free below it.
  engine::Image* strip = UiKit::Panel(&root.transform(), "BannerAd", {0.5f, 0.0f}, {0, height / 2 + 8},
                                      {width, height}, kCard);
  strip->raycastTarget = true;  // presses on the strip stay with the ad
  engine::Transform* t = &strip->gameObject().transform();
  // Everything on the strip is placed from its centre. In landscape left is -600: the icon spans
  // -585 to -465, the text -450 to 260, the Download button 305 to 525 and the close button 540 to
  // 590. In portrait only the text gets narrower, from 710 to 550.
  const float left = -width / 2;
  c.Icon = Picture(t, "Icon", UiKit::kCenter, {left + 75, 0}, {120, 120});
  InfoColumn(c, t, left + 150, width - 490, 45);
  c.DownloadBtn = DownloadButton(t, {width / 2 - 185, 0}, {220, 90});
  c.CloseBtn = UiKit::MakeButton(t, "CloseBtn", "X", UiKit::kCenter, {width / 2 - 35, 0}, {50, 50},
                                 {0.3f, 0.3f, 0.3f, 0.9f});
}

// A card with the game's still; a positioned show moves the card.
void FillNative(engine::GameObject& root, engine::Vector2 reference) {
  auto* view = root.AddComponent<PelkoAdsNative>();
  // The view gets the card's rectangle and not the root's, because the root holds the canvas.
  view->NativeObject = NativeCard(view->Components, root, reference);
}

}  // namespace

void RegisterHouseAdTemplates() {
  const std::string base = "PelkoLabs/Vantor/PelkoAds/Prefabs/";
  // Two passes of four registrations give eight prefabs, with paths that end like
  // Portrait/BannerAd.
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
