// House ads end to end: the mediation start-up starts the house-ad system against the local product
// server (gc-product-server on 127.0.0.1, a free port), which downloads the sample creatives; the
// facade's forward then shows one in the game's own template, the view reports its display to the
// facade, and closing it restarts the ad timer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoAdsBanner.h"
#include "crosspromo/PelkoAdsInterstitialVideo.h"
#include "crosspromo/PelkoAdsNative.h"
#include "crosspromo/PelkoAdsVideo.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/video/VideoSystem.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/Vantor.h"
#include "tests/support/ProductServerProcess.h"
#include "tests/support/ads/QuietAdServices.h"
#include "tests/support/TempDataDir.h"

namespace {

using PelkoLabs::PelkoAds::AdTypes;
using PelkoLabs::PelkoAds::PelkoAdsBanner;
using PelkoLabs::PelkoAds::PelkoAdsInterstitial;
using PelkoLabs::PelkoAds::PelkoAdsInterstitialVideo;
using PelkoLabs::PelkoAds::PelkoAdsVideo;
using PelkoLabs::PelkoAds::PelkoAdsNative;
using PelkoLabs::Shared::ProductServer;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Vantor::Vantor;
using PelkoLabs::Vantor::VTSettings;

class ReportedVantor : public Vantor {
 public:
  // Replaces the base method and does not call it: the pair goes into the list and nothing else
  // happens. The tests read the list to see which ad type was reported, under which name and in
  // what order.
  void CrossPromoAdDisplayed(AdTypes adType, const std::string& ApplicationName) override {
    displayed.emplace_back(adType, ApplicationName);
  }
  std::vector<std::pair<AdTypes, std::string>> displayed;
};

class HouseAdsThroughMediation : public ::testing::Test {
 protected:
  // The order matters. The server has to run before its base address can be handed out, and the
  // addresses, project and settings have to be in place before StartMediation, which starts the
  // house-ad system that uses them. Twenty seconds is the limit for the wait, not its usual
  // length.
  void SetUp() override {
    content::RegisterAll();
    ASSERT_TRUE(server.Start());
    ProductServer::PointAllAt(server.base());
    SharedUtils::EnableLogs = true;
    SharedUtils::ProjectID = 1042;
    SharedUtils::Signature = gc_test_support::ProductServerProcess::SignatureOfTheSampleProject();
    VTSettings::Instance().enableInterstitialAd = true;
    VTSettings::Instance().enableBannerAd = true;
    VTSettings::Instance().enableNativeAd = true;
    VTSettings::Instance().enableIntersitialVideoAd = true;
    VTSettings::Instance().enableVideoAd = true;
    VTSettings::Instance().EnableTimer = true;
    VTSettings::Instance().TimerValue = 2.0f;
    vantor = engine::GameObject::Create("Vantor")->AddComponent<ReportedVantor>();
    vantor->StartMediation();
    ASSERT_TRUE(world.RunUntil([&] { return vantor->IsCrosspromoInitialized; }, 20.0));
  }
  // Undoes PointAllAt from SetUp. The addresses are set through a static call and so outlive the
  // fixture; without the reset, a later test in the same process would still be sent to this
  // test's server.
  void TearDown() override { ProductServer::ResetAddresses(); }

  // Members are destroyed in reverse order of declaration, so the world goes last, after the
  // server, the log capture and the temporary data folder, and it exists before any of them is set
  // up.
  engine::World world;
  gc_test_support::TempDataDir data;
  gc_test_support::QuietAdServices quiet;
  engine::LogCapture log;
  gc_test_support::ProductServerProcess server;
  ReportedVantor* vantor = nullptr;
};

// The server may hand out any of its sample products, so the tests accept one of these three names
// and then check that the view and the report agree on it.
bool SampleGame(const std::string& name) {
  return name == "Tower Town" || name == "Harbour Racers" || name == "Garden Puzzle";
}

TEST_F(HouseAdsThroughMediation, TheSampleServersInterstitialIsShownReportedAndClosed) {
  // Two conditions must meet: the creative has been downloaded and the ad timer has run out. With
  // either missing, the show call below could be refused.
  ASSERT_TRUE(world.RunUntil([&] { return vantor->_PelkoAds->isInterstitialAdReady && vantor->canShowAd; }, 20.0));

  ASSERT_TRUE(vantor->ShowCrosspromoInterstitial());
  const auto views = engine::FindObjectsOfType<PelkoAdsInterstitial>(true);
  ASSERT_EQ(views.size(), 1u);
  PelkoAdsInterstitial* view = views[0];
  const std::string name = view->appName;
  EXPECT_TRUE(SampleGame(name)) << name;
  EXPECT_EQ(view->Components.Name->text, name);
  ASSERT_NE(view->Components.AdImage->texture, nullptr) << "the downloaded picture is drawn";
  // Comparing the whole list also proves that the display was reported once: a second report would
  // make it two entries long.
  EXPECT_EQ(vantor->displayed, (std::vector<std::pair<AdTypes, std::string>>{{AdTypes::INTERSTITIAL, name}}));

  // Its close button unlocks after a few seconds; closing it starts the ad timer again.
  world.RunFor(PelkoAdsInterstitial::kCloseDelay + 1.0);
  view->Components.CloseBtn->Press();
  world.Step();
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsInterstitial>(true).empty());
  // One step after the close, the two-second timer set in SetUp is still running, so a further
  // interstitial is refused.
  EXPECT_FALSE(vantor->canShowAd);
  EXPECT_FALSE(vantor->ShowCrosspromoInterstitial());
}

TEST_F(HouseAdsThroughMediation, TheBannerAndTheNativeCardShowTheDownloadedPicturesAndHide) {
  // This wait leaves canShowAd out, unlike the ones before the full-screen ads, so the banner and
  // the native card must show whatever the state of the ad timer.
  ASSERT_TRUE(world.RunUntil([&] { return vantor->_PelkoAds->isBannerAdReady && vantor->_PelkoAds->isNativeAdReady; }, 20.0));
  vantor->ShowCrosspromoBanner();
  ASSERT_TRUE(vantor->ShowCrosspromoNativeAdWithPosition(300.0f, 400.0f));
  world.Step();
  const auto banners = engine::FindObjectsOfType<PelkoAdsBanner>(true);
  const auto natives = engine::FindObjectsOfType<PelkoAdsNative>(true);
  ASSERT_EQ(banners.size(), 1u);
  ASSERT_EQ(natives.size(), 1u);
  EXPECT_TRUE(SampleGame(banners[0]->appName)) << banners[0]->appName;
  ASSERT_NE(banners[0]->Components.Icon->texture, nullptr) << "the downloaded icon is drawn";
  ASSERT_NE(natives[0]->Components.AdImage->texture, nullptr) << "the downloaded picture is drawn";
  EXPECT_FALSE(natives[0]->Components.PromoText->text.empty());
  // The position passed in is the centre of the card, not a corner: asked for (300, 400), the
  // card's screen rectangle must be centred there to within half a unit.
  const engine::Rect card = natives[0]->NativeObject->screenRect();
  EXPECT_NEAR(card.center().x, 300.0f, 0.5f);
  EXPECT_NEAR(card.center().y, 400.0f, 0.5f);
  EXPECT_EQ(vantor->displayed,
            (std::vector<std::pair<AdTypes, std::string>>{{AdTypes::BANNER, banners[0]->appName},
                                                           {AdTypes::NATIVE, natives[0]->appName}}));
  vantor->HideCrosspromoBanner();
  vantor->HideCrosspromoNativeAd();
  world.Step();
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsBanner>(true).empty());
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsNative>(true).empty());
}

// As the window plays them: decoded into the textures the templates show.
TEST_F(HouseAdsThroughMediation, TheSampleServersVideosPlayInTheGamesTemplatesAndClose) {
  world.GetSystem<engine::VideoSystem>().SetBackend(engine::MakeLibavVideoBackend(true));
  ASSERT_TRUE(world.RunUntil(
      [&] { return vantor->_PelkoAds->isVideoAdReady && vantor->_PelkoAds->isInterstitialVideoAdReady && vantor->canShowAd; },
      20.0));
  vantor->ShowCrosspromoVideo();
  world.RunFor(0.5);
  const auto videos = engine::FindObjectsOfType<PelkoAdsVideo>(true);
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_TRUE(SampleGame(videos[0]->appName)) << videos[0]->appName;
  EXPECT_EQ(videos[0]->AppName->text, videos[0]->appName);
  ASSERT_TRUE(videos[0]->player->isPlaying()) << videos[0]->player->lastError();
  const auto& frames = *videos[0]->player->targetTexture;
  EXPECT_EQ(frames.width, 320);
  // Four bytes a pixel: 320 x 180 x 4 = 230,400 for this video, and 480 x 270 x 4 = 518,400 for
  // the interstitial one below. A matching size shows that the texture was filled at the video's
  // own resolution.
  EXPECT_EQ(frames.pixels.size(), 320u * 180u * 4u);

  ASSERT_TRUE(vantor->ShowCrosspromoInterstitialVideo());
  world.RunFor(0.5);
  const auto interstitials = engine::FindObjectsOfType<PelkoAdsInterstitialVideo>(true);
  ASSERT_EQ(interstitials.size(), 1u);
  PelkoAdsInterstitialVideo* view = interstitials[0];
  EXPECT_FALSE(view->LoaderPanel->activeSelf());
  ASSERT_EQ(view->Components.AdImage->texture, view->player->targetTexture);
  EXPECT_EQ(view->Components.AdImage->texture->pixels.size(), 480u * 270u * 4u);
  // The sample is 3 s long, shorter than the close delay: the close button comes all the same.
  world.RunFor(PelkoAdsInterstitialVideo::kCloseDelay);
  ASSERT_TRUE(view->Components.CloseBtn->gameObject().activeSelf());
  view->Components.CloseBtn->Press();
  vantor->HideCrosspromoVideo();
  world.Step();
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsInterstitialVideo>(true).empty());
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsVideo>(true).empty());
  EXPECT_FALSE(vantor->canShowAd);
  // The plain video was shown first, so its report heads the list; a later report cannot take its
  // place, because entries are only appended.
  EXPECT_EQ(vantor->displayed.front().first, AdTypes::VIDEO);
}

}  // namespace
