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
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/Vantor.h"
#include "tests/support/ProductServerProcess.h"
#include "tests/support/QuietAdServices.h"
#include "tests/support/TempDataDir.h"

namespace {

using PelkoLabs::PelkoAds::AdTypes;
using PelkoLabs::PelkoAds::PelkoAdsInterstitial;
using PelkoLabs::Shared::ProductServer;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Vantor::Vantor;
using PelkoLabs::Vantor::VTSettings;

class ReportedVantor : public Vantor {
 public:
  void CrossPromoAdDisplayed(AdTypes adType, const std::string& ApplicationName) override {
    displayed.emplace_back(adType, ApplicationName);
  }
  std::vector<std::pair<AdTypes, std::string>> displayed;
};

TEST(HouseAdsThroughMediation, TheSampleServersInterstitialIsShownReportedAndClosed) {
  content::RegisterAll();
  engine::World world;
  gc_test_support::TempDataDir data;
  gc_test_support::QuietAdServices quiet;
  engine::LogCapture log;
  gc_test_support::ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  ProductServer::PointAllAt(server.base());
  SharedUtils::EnableLogs = true;
  SharedUtils::ProjectID = 1042;
  SharedUtils::Signature = gc_test_support::ProductServerProcess::SignatureOfTheSampleProject();
  VTSettings::Instance().enableInterstitialAd = true;
  VTSettings::Instance().EnableTimer = true;
  VTSettings::Instance().TimerValue = 2.0f;

  auto* vantor = engine::GameObject::Create("Vantor")->AddComponent<ReportedVantor>();
  vantor->StartMediation();
  ASSERT_TRUE(world.RunUntil([&] { return vantor->IsCrosspromoInitialized; }, 20.0));
  ASSERT_TRUE(world.RunUntil([&] { return vantor->_PelkoAds->isInterstitialAdReady && vantor->canShowAd; }, 20.0));

  ASSERT_TRUE(vantor->ShowCrosspromoInterstitial());
  const auto views = engine::FindObjectsOfType<PelkoAdsInterstitial>(true);
  ASSERT_EQ(views.size(), 1u);
  PelkoAdsInterstitial* view = views[0];
  const std::string name = view->appName;
  EXPECT_TRUE(name == "Tower Town" || name == "Harbour Racers" || name == "Garden Puzzle") << name;
  EXPECT_EQ(view->Components.Name->text, name);
  ASSERT_NE(view->Components.AdImage->texture, nullptr) << "the downloaded picture is drawn";
  EXPECT_EQ(vantor->displayed, (std::vector<std::pair<AdTypes, std::string>>{{AdTypes::INTERSTITIAL, name}}));

  // Its close button unlocks after a few seconds; closing it starts the ad timer again.
  world.RunFor(PelkoAdsInterstitial::kCloseDelay + 1.0);
  view->Components.CloseBtn->Press();
  world.Step();
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsInterstitial>(true).empty());
  EXPECT_FALSE(vantor->canShowAd);
  EXPECT_FALSE(vantor->ShowCrosspromoInterstitial());
  ProductServer::ResetAddresses();
}

}  // namespace
