// The display rules against the scripted services: AdMob first with the mediation service as
// fallback, the ad timer, banners, failures that must leave the next request possible, and the
// reward granted once.
#include <string>

#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

TEST_F(MediationTest, TheTimerHoldsBackTimedInterstitialsButNotForcedOnes) {
  struct Case {
    float timer;
    const char* line;
  };
  for (const Case c : {Case{20, "Vantor: Cannot show interstitial before 20 seconds !"},
                       Case{12.5f, "Vantor: Cannot show interstitial before 12.5 seconds !"}}) {
    VTSettings::Instance().TimerValue = c.timer;
    Started();
    EXPECT_FALSE(vantor->ShowInterstitial(false));
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    EXPECT_EQ(admob->Count("Interstitial.Show()"), 0);
    EXPECT_TRUE(vantor->ShowInterstitial(true));
    engine::DestroyImmediate(&vantor->gameObject());
    admob->calls.clear();
  }
}

TEST_F(MediationTest, AdMobComesFirstAndTheMediationInterstitialStaysLoaded) {
  VTSettings::Instance().EnableTimer = false;
  Started();
  ASSERT_TRUE(vantor->isInterstitialLoaded);
  EXPECT_TRUE(vantor->ShowInterstitial(false));
  EXPECT_TRUE(log.Contains("Vantor: Showing AdMob Interstitial."));
  EXPECT_EQ(admob->Count("Interstitial.Show()"), 1);
  EXPECT_EQ(mediation->Count("ShowInterstitial()"), 0);
  EXPECT_TRUE(vantor->isInterstitialLoaded);
}

TEST_F(MediationTest, WithNeitherLoadedBothAreAskedForOnceAndNothingShows) {
  VTSettings::Instance().EnableTimer = false;
  admob->interstitial = LoadAnswer::Never;
  mediation->interstitial = LoadAnswer::Never;
  Started();
  const int admobLoads = admob->Count("LoadInterstitialAd("), mediationLoads = mediation->Count("LoadInterstitial()");
  EXPECT_FALSE(vantor->ShowInterstitial(false));
  EXPECT_EQ(admob->Count("LoadInterstitialAd("), admobLoads + 1);
  EXPECT_EQ(mediation->Count("LoadInterstitial()"), mediationLoads + 1);
  EXPECT_TRUE(log.Contains("Vantor: Interstitial ad not available at this time."));
}

TEST_F(MediationTest, TheMediationFallbackShowsAndItsCloseRestartsTheTimer) {
  admob->interstitial = LoadAnswer::Failed;
  Started();
  vantor->canShowAd = true;
  ASSERT_TRUE(vantor->ShowInterstitial(false));
  EXPECT_TRUE(log.Contains("Vantor: Showing Mediation Interstitial."));
  EXPECT_FALSE(vantor->isInterstitialLoaded);
  int closed = 0;
  Vantor::OnInterstitialAdClosed->Add([&] { ++closed; });
  Pump();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(vantor->ImpressionCount, 1);
  EXPECT_FALSE(vantor->canShowAd) << "the next timed interstitial waits for the timer again";
  EXPECT_FALSE(vantor->ShowInterstitial(false));
  world.RunFor(20.5);
  EXPECT_TRUE(vantor->canShowAd);
}

// An AdMob interstitial closing raises the event but neither counts nor restarts the timer.
TEST_F(MediationTest, AnAdMobInterstitialCloseIsNotCountedAndBringsTheNextOne) {
  Started();
  vantor->canShowAd = true;
  int closed = 0;
  Vantor::OnInterstitialAdClosed->Add([&] { ++closed; });
  const int loads = admob->Count("LoadInterstitialAd(");
  ASSERT_TRUE(vantor->ShowInterstitial(false));
  Pump();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(vantor->ImpressionCount, 0);
  EXPECT_TRUE(vantor->canShowAd);
  EXPECT_EQ(admob->Count("LoadInterstitialAd("), loads + 1);
}

struct FailureCase {
  const char* name;
  ShowAnswer show;
};

class InterstitialFailure : public MediationTest, public ::testing::WithParamInterface<FailureCase> {};

// A used or failed ad never blocks the next request, whatever the service did with the show.
TEST_P(InterstitialFailure, TheNextRequestStillShowsAnAd) {
  VTSettings::Instance().EnableTimer = false;
  admob->show = GetParam().show;
  Started();
  ASSERT_TRUE(vantor->ShowInterstitial(false));
  Pump();
  admob->show = ShowAnswer::Closed;
  // The used ad is not offered again: at the latest the next question asks for a new one, which
  // then shows.
  const int shows = admob->Count("Interstitial.Show()");
  bool shown = vantor->AdMob()->interstitialAd != nullptr && vantor->ShowInterstitial(false);
  if (!shown) {
    EXPECT_FALSE(vantor->AdMob()->IsInterstitialAvailable());
    Pump();
    shown = vantor->ShowInterstitial(false);
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(admob->Count("Interstitial.Show()"), shows + 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, InterstitialFailure,
                         ::testing::Values(FailureCase{"FailsToShow", ShowAnswer::FailedToShow},
                                           FailureCase{"NeverCloses", ShowAnswer::StaysOpen},
                                           FailureCase{"Closes", ShowAnswer::Closed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationTest, AFailedLoadLeavesTheNextRequestPossible) {
  admob->interstitial = LoadAnswer::Failed;
  mediation->interstitial = LoadAnswer::Failed;
  VTSettings::Instance().EnableTimer = false;
  Started();
  EXPECT_FALSE(vantor->ShowInterstitial(false));
  Pump();
  EXPECT_TRUE(log.Contains("Vantor: AdMob: Interstitial ad failed to load with error: No fill"));
  admob->interstitial = LoadAnswer::Loaded;
  EXPECT_FALSE(vantor->ShowInterstitial(false));  // asks again
  Pump();
  EXPECT_TRUE(vantor->ShowInterstitial(false));
}

struct RewardCase {
  const char* name;
  ShowAnswer show;
  int rewards;
};

class Reward : public MediationTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Reward, IsGrantedExactlyOncePerShowAndTheNextOneIsLoaded) {
  admob->rewardedShow = GetParam().show;
  Started();
  ASSERT_TRUE(vantor->IsRewardedVideoAvailable());
  int rewards = 0;
  Vantor::OnRewardedVideoCompleted->Add([&] { ++rewards; });
  const int loads = admob->Count("LoadRewardedAd(");
  vantor->ShowRewardedVideo();
  EXPECT_TRUE(log.Contains("Vantor: Showing AdMob Rewarded Video."));
  Pump(6);
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_GT(admob->Count("LoadRewardedAd("), loads) << "a new rewarded ad is asked for";
  // The shown ad is not offered again.
  const int shows = admob->Count("Rewarded.Show()");
  Pump(6);
  vantor->ShowRewardedVideo();
  Pump(6);
  EXPECT_EQ(admob->Count("Rewarded.Show()"), shows + 1) << "the next show uses the newly loaded ad";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Reward,
                         ::testing::Values(RewardCase{"RewardBeforeClose", ShowAnswer::ClosedWithReward, 1},
                                           RewardCase{"RewardAfterClose", ShowAnswer::RewardAfterClose, 1},
                                           RewardCase{"ClosedEarly", ShowAnswer::Closed, 0},
                                           RewardCase{"FailsToShow", ShowAnswer::FailedToShow, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationTest, WithoutAnAdMobRewardedAdTheMediationVideoShows) {
  admob->rewarded = LoadAnswer::Failed;
  Started();
  ASSERT_TRUE(mediation->rewardedAvailable);
  int rewards = 0;
  Vantor::OnRewardedVideoCompleted->Add([&] { ++rewards; });
  vantor->ShowRewardedVideo();
  EXPECT_TRUE(log.Contains("Vantor: Showing Mediation Rewarded Video."));
  Pump();
  EXPECT_EQ(rewards, 1);
  mediation->rewarded = LoadAnswer::Failed;
  vantor->ShowRewardedVideo();
  EXPECT_TRUE(log.Contains("Vantor: Rewarded Video ad not available at this time."));
}

TEST_F(MediationTest, BannerRules) {
  Started();
  ASSERT_TRUE(vantor->AdMob()->IsBannerAdShowing());
  // The AdMob banner is on screen: only a mediation banner is requested, never displayed over it.
  int loads = mediation->Count("LoadBanner(");
  vantor->ShowBanner();
  EXPECT_EQ(mediation->Count("LoadBanner("), loads + 1);
  EXPECT_EQ(mediation->Count("DisplayBanner()"), 0);

  // Hidden banners: HideBanner(false) leaves AdMob's, HideBanner(true) destroys it.
  vantor->HideBanner(false);
  EXPECT_TRUE(vantor->AdMob()->IsBannerAdShowing());
  vantor->HideBanner(true);
  EXPECT_FALSE(vantor->AdMob()->IsBannerAdShowing());
  EXPECT_EQ(admob->Count("Banner.Destroy()"), 1);

  // No mediation banner loaded: two requests and nothing displayed.
  mediation->banner = LoadAnswer::Never;
  vantor->isBannerLoaded = false;
  loads = mediation->Count("LoadBanner(");
  vantor->ShowBanner();
  EXPECT_EQ(mediation->Count("LoadBanner("), loads + 2);
  EXPECT_EQ(mediation->Count("DisplayBanner()"), 0);

  // A loaded one is displayed, and a new AdMob banner is asked for.
  vantor->isBannerLoaded = true;
  const int views = admob->Count("CreateBannerView(");
  vantor->ShowBanner();
  EXPECT_EQ(mediation->Count("DisplayBanner()"), 1);
  EXPECT_EQ(admob->Count("CreateBannerView("), views + 1);

  // With advertisements off nothing is displayed and AdMob asks for no banner.
  adsEnabled = false;
  vantor->HideBanner(true);
  vantor->isBannerLoaded = true;
  vantor->ShowBanner();
  EXPECT_EQ(mediation->Count("DisplayBanner()"), 1);
  EXPECT_EQ(admob->Count("CreateBannerView("), views + 1);
}

TEST_F(MediationTest, OnlyTheFirstAdMobBannerFailureFallsBackToTheMediationBanner) {
  admob->banner = LoadAnswer::Failed;
  mediation->banner = LoadAnswer::Never;
  Started();
  EXPECT_TRUE(log.Contains("Vantor: AdMob: Banner ad failed to load with error: No fill"));
  // The first failure went to ShowBanner: the AdMob view still counts as showing, so the fallback
  // asks the mediation service for its banner.
  const int afterFirst = mediation->Count("LoadBanner(");
  EXPECT_EQ(afterFirst, 2) << "the start-up's request and the fallback's";
  vantor->AdMob()->RequestBanner();
  Pump(6);
  EXPECT_EQ(admob->Count("Banner.LoadAd("), 2);
  EXPECT_EQ(mediation->Count("LoadBanner("), afterFirst) << "the second failure does nothing";
}

}  // namespace
}  // namespace gc_mediation_test
