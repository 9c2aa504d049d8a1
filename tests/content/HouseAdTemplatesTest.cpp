// The house-ad templates carry every widget their views fill, in both orientations.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "crosspromo/PelkoAdsBanner.h"
#include "crosspromo/PelkoAdsNative.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "tests/support/TemplateInstance.h"
#include "engine/rendering/Screen.h"

namespace {

using gc_test::InstantiateTemplate;
using PelkoLabs::PelkoAds::PelkoAdData;
using PelkoLabs::PelkoAds::PelkoAdsBanner;
using PelkoLabs::PelkoAds::PelkoAdsIcon;
using PelkoLabs::PelkoAds::PelkoAdsInterstitial;
using PelkoLabs::PelkoAds::PelkoAdsNative;

// Checks the part that banner and native cards share; each caller adds the widgets of its own
// kind, such as the close button or the ad image. A null pointer here means the template lacks the
// widget or it was not wired up.
bool HasCardWidgets(const PelkoAdData& c) {
  return c.Name && c.PromoText && c.Icon && c.RateStarsFill && c.RateStarsValue && c.DownloadBtn;
}

TEST(HouseAdTemplates, EveryOrientationsViewsHaveAllTheirWidgets) {
  content::RegisterAll();
  for (const char* orientation : {"Landscape", "Portrait"}) {
    // A new world for each orientation, so the instances of the first are gone before the second
    // starts.
    engine::World world;
    const std::string folder = std::string("PelkoLabs/Vantor/PelkoAds/Prefabs/") + orientation + "/";
    auto* icon = InstantiateTemplate<PelkoAdsIcon>(folder + "IconAd");
    ASSERT_NE(icon, nullptr) << orientation;
    const auto& ic = icon->Components;
    // An icon ad is not asked for a promo text, so HasCardWidgets would be too strict here.
    EXPECT_TRUE(ic.Name && ic.Icon && ic.RateStarsFill && ic.RateStarsValue && ic.DownloadBtn) << orientation;

    auto* interstitial = InstantiateTemplate<PelkoAdsInterstitial>(folder + "InterstitialAd");
    ASSERT_NE(interstitial, nullptr) << orientation;
    const auto& c = interstitial->Components;
    EXPECT_TRUE(c.Name && c.PromoText && c.Icon && c.AdBG && c.AdImage && c.RateStarsFill && c.RateStarsValue &&
                c.CloseBtn && c.CloseFill && c.DownloadBtn)
        << orientation;
    // A set pointer is not enough for these two: their images must also be of the Filled type, the
    // one that can be drawn in part.
    EXPECT_EQ(c.RateStarsFill->type, engine::Image::Type::Filled) << orientation;
    EXPECT_EQ(c.CloseFill->type, engine::Image::Type::Filled) << orientation;

    auto* banner = InstantiateTemplate<PelkoAdsBanner>(folder + "BannerAd");
    ASSERT_NE(banner, nullptr) << orientation;
    EXPECT_TRUE(HasCardWidgets(banner->Components) && banner->Components.CloseBtn) << orientation;

    auto* native = InstantiateTemplate<PelkoAdsNative>(folder + "NativeAd");
    ASSERT_NE(native, nullptr) << orientation;
    EXPECT_TRUE(HasCardWidgets(native->Components) && native->Components.AdImage && native->NativeObject)
        << orientation;
  }
}

// A positioned native card sits with its centre at the given point of the screen.
TEST(HouseAdTemplates, PositionedNativeCardIsCentredOnTheGivenScreenPoint) {
  content::RegisterAll();
  engine::World world;
  engine::Screen::SetResolution(1280, 720);
  auto* native = InstantiateTemplate<PelkoAdsNative>("PelkoLabs/Vantor/PelkoAds/Prefabs/Landscape/NativeAd");
  ASSERT_NE(native, nullptr);
  world.Step();
  // The second point moves a card that already has a place, so a position added to the old one
  // instead of replacing it would show.
  for (const engine::Vector2 point : {engine::Vector2{400, 300}, engine::Vector2{900, 500}}) {
    native->CreateAdWithPosition(nullptr, point.x, point.y, "Game", "Play!", "https://play.example/app");
    // The rectangle is read a frame after the call, when the layout has had its turn.
    world.Step();
    const engine::Rect r = native->NativeObject->screenRect();
    EXPECT_NEAR(r.center().x, point.x, 0.5f);
    EXPECT_NEAR(r.center().y, point.y, 0.5f);
    // The scale is 720/1080, two thirds, so 1100 units come to about 733 pixels.
    EXPECT_NEAR(r.width, 1100.0f * 720.0f / 1080.0f, 1.0f);  // the card keeps its size
  }
}

}  // namespace
