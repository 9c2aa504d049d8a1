// The video house-ad templates carry every widget their views fill and a player whose frames the
// template shows, in both orientations.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "crosspromo/PelkoAdsInterstitialVideo.h"
#include "crosspromo/PelkoAdsNativeVideo.h"
#include "crosspromo/PelkoAdsVideo.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "tests/support/TemplateInstance.h"
#include "engine/ui/Image.h"

namespace {

using gc_test::InstantiateTemplate;
using PelkoLabs::PelkoAds::PelkoAdsInterstitialVideo;
using PelkoLabs::PelkoAds::PelkoAdsNativeVideo;
using PelkoLabs::PelkoAds::PelkoAdsVideo;

// Each pass of the loop builds its own World, so the portrait templates are checked without any
// object left from the landscape ones. The ASSERTs on a view and its player stand before the lines
// that read through them: a template that cannot be instantiated stops the test there, with the
// orientation in the message.
TEST(HouseAdVideoTemplates, EveryOrientationsVideoViewsHaveTheirWidgetsAndShowTheirPlayersFrames) {
  content::RegisterAll();
  for (const char* orientation : {"Landscape", "Portrait"}) {
    SCOPED_TRACE(orientation);
    engine::World world;
    const std::string folder = std::string("PelkoLabs/Vantor/PelkoAds/Prefabs/") + orientation + "/";

    auto* iv = InstantiateTemplate<PelkoAdsInterstitialVideo>(folder + "InterstitialVideoAd");
    ASSERT_NE(iv, nullptr);
    ASSERT_NE(iv->player, nullptr);
    const auto& c = iv->Components;
    EXPECT_TRUE(c.Name && c.PromoText && c.Icon && c.AdBG && c.AdImage && c.RateStarsFill && c.RateStarsValue &&
                c.CloseBtn && c.CloseFill && c.DownloadBtn);
    EXPECT_TRUE(iv->LoaderPanel && iv->ReplayButton && iv->VideoTimer);
    // Two null textures would compare equal in the next check, so the player must first be shown
    // to have one. After that, the check proves that AdImage draws the very texture the player
    // owns.
    ASSERT_NE(iv->player->targetTexture, nullptr);
    EXPECT_EQ(c.AdImage->texture, iv->player->targetTexture);
    EXPECT_NE(iv->ReplayButton->GetComponent<engine::Button>(), nullptr);

    auto* nv = InstantiateTemplate<PelkoAdsNativeVideo>(folder + "NativeVideoAd");
    ASSERT_NE(nv, nullptr);
    ASSERT_NE(nv->player, nullptr);
    EXPECT_TRUE(nv->NativeObject && nv->LoaderPanel && nv->Components.Icon && nv->Components.Name &&
                nv->Components.DownloadBtn);
    EXPECT_EQ(nv->Components.AdImage->texture, nv->player->targetTexture);

    auto* v = InstantiateTemplate<PelkoAdsVideo>(folder + "VideoAd");
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->player, nullptr);
    EXPECT_TRUE(v->AppName);
    EXPECT_NE(v->gameObject().GetComponentInChildren<engine::Button>(true), nullptr);
    // The view may hold several RawImages, so the search goes through them all, and one that
    // points at the player's texture is enough. The match is on the pointer: another texture with
    // the same picture would not count.
    bool shown = false;
    for (auto* image : v->gameObject().GetComponentsInChildren<engine::RawImage>(true))
      shown = shown || image->texture == v->player->targetTexture;
    EXPECT_TRUE(shown);
  }
}

}  // namespace
