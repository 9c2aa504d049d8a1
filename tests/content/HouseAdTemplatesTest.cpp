// The house-ad templates carry every widget their views fill, in both orientations.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace {

using PelkoLabs::PelkoAds::PelkoAdsIcon;
using PelkoLabs::PelkoAds::PelkoAdsInterstitial;

template <class View>
View* Make(const std::string& path) {
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(path);
  if (!prefab) return nullptr;
  engine::GameObject* root = engine::Instantiate(*prefab);
  return root ? root->GetComponent<View>() : nullptr;
}

TEST(HouseAdTemplates, EveryOrientationsViewsHaveAllTheirWidgets) {
  content::RegisterAll();
  for (const char* orientation : {"Landscape", "Portrait"}) {
    engine::World world;
    const std::string folder = std::string("PelkoLabs/Vantor/PelkoAds/Prefabs/") + orientation + "/";
    auto* icon = Make<PelkoAdsIcon>(folder + "IconAd");
    ASSERT_NE(icon, nullptr) << orientation;
    const auto& ic = icon->Components;
    EXPECT_TRUE(ic.Name && ic.Icon && ic.RateStarsFill && ic.RateStarsValue && ic.DownloadBtn) << orientation;

    auto* interstitial = Make<PelkoAdsInterstitial>(folder + "InterstitialAd");
    ASSERT_NE(interstitial, nullptr) << orientation;
    const auto& c = interstitial->Components;
    EXPECT_TRUE(c.Name && c.PromoText && c.Icon && c.AdBG && c.AdImage && c.RateStarsFill && c.RateStarsValue &&
                c.CloseBtn && c.CloseFill && c.DownloadBtn)
        << orientation;
    EXPECT_EQ(c.RateStarsFill->type, engine::Image::Type::Filled) << orientation;
    EXPECT_EQ(c.CloseFill->type, engine::Image::Type::Filled) << orientation;
  }
}

}  // namespace
