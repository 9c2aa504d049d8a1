// The AdMob adapter against the scripted AdMob: the app-open ad at first opening, on return to the
// foreground and after its four hours; callbacks on a later frame; test ad units per store.
#include <chrono>
#include <string>

#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

using namespace std::chrono_literals;

// Runs the adapter against a scripted service and judges it by the calls that service recorded,
// the adapter's own state and the log. StartedWithClock brings up the facade, waits for the
// adapter, gives it the test's clock and pumps until the first requests are out. The service's
// answers cross to a later frame, so the tests pump or step the world between raising an event and
// checking its effect. The test-unit case goes without the facade and initializes bare adapters.
class AdMobTest : public MediationTest {
 protected:
  // A facade whose AdMob adapter runs on a clock the test moves.
  VT_AdMob& StartedWithClock() {
    MakeVantor();
    vantor->StartMediation();
    EXPECT_TRUE(PumpUntil([&] { return vantor->AdMob() != nullptr; }));
    // Reads the field at each call, so a test ages a loaded ad just by adding to now.
    vantor->AdMob()->clock = [this] { return now; };
    // The native request is the one to wait for because it is made with advertisements off too,
    // when no app-open request would come.
    EXPECT_TRUE(PumpUntil([&] { return admob->Count("LoadNativeAd(") > 0; }));
    Pump();
    return *vantor->AdMob();
  }
  // Well away from the zero time point: an ad whose load time was left at its default would be
  // 1000 hours old and count as expired.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 1000h;
};

TEST_F(AdMobTest, TheFirstAppOpenAdShowsAtOnceLaterOnesOnlyOnReturnToTheForeground) {
  VT_AdMob& adapter = StartedWithClock();
  EXPECT_TRUE(adapter.openAdShownAtfirstStart);
  EXPECT_EQ(admob->Count("AppOpen.Show()"), 1);
  EXPECT_TRUE(log.Contains("Vantor: AdMob: Showing App Open ad at first open"));
  // It closed: the next one is loaded and kept, not shown.
  ASSERT_TRUE(PumpUntil([&] { return admob->Count("LoadAppOpenAd(") == 2 && adapter.IsAppOpenAdAvailable(); }));
  Pump();
  EXPECT_EQ(admob->Count("AppOpen.Show()"), 1);
  admob->SendAppState(services::AppState::Background);
  Pump();
  EXPECT_EQ(admob->Count("AppOpen.Show()"), 1);
  admob->SendAppState(services::AppState::Foreground);
  EXPECT_EQ(admob->Count("AppOpen.Show()"), 1) << "the change reaches the adapter on a later frame";
  Pump();
  EXPECT_EQ(admob->Count("AppOpen.Show()"), 2);
  EXPECT_TRUE(log.Contains("Vantor: AdMob: App State is Foreground"));
}

TEST_F(AdMobTest, AnAppOpenAdOlderThanFourHoursIsReplacedInsteadOfShown) {
  VT_AdMob& adapter = StartedWithClock();
  ASSERT_TRUE(PumpUntil([&] { return adapter.IsAppOpenAdAvailable(); }));
  const int loads = admob->Count("LoadAppOpenAd(");
  // Stops one second short of the limit; the two seconds added next put the ad at four hours and
  // one second, so both sides of it are checked.
  now += 4h - 1s;
  EXPECT_TRUE(adapter.IsAppOpenAdAvailable());
  now += 2s;
  EXPECT_FALSE(adapter.IsAppOpenAdAvailable());
  admob->SendAppState(services::AppState::Foreground);
  Pump();
  EXPECT_EQ(admob->Count("AppOpen.Show()"), 1) << "only the first opening's";
  // The return to the foreground finds only the expired ad, so it leads to one new request and no
  // showing.
  EXPECT_EQ(admob->Count("LoadAppOpenAd("), loads + 1);
}

TEST_F(AdMobTest, WithAdvertisementsOffNoBannerOrAppOpenAdIsAskedFor) {
  adsEnabled = false;
  StartedWithClock();
  EXPECT_EQ(admob->Count("LoadAppOpenAd("), 0);
  EXPECT_EQ(admob->Count("CreateBannerView("), 0);
  // The switch covers the banner and app-open formats only; interstitial, rewarded and native ads
  // are still requested once each.
  EXPECT_EQ(admob->Count("LoadInterstitialAd("), 1);
  EXPECT_EQ(admob->Count("LoadRewardedAd("), 1);
  EXPECT_EQ(admob->Count("LoadNativeAd("), 1);
}

// A service that answers inside the call still reaches the game on a later frame.
TEST_F(AdMobTest, AnswersGivenInsideTheCallArriveOnALaterFrame) {
  admob->answers.answerInsideCall = true;
  MakeVantor().StartMediation();
  ASSERT_TRUE(PumpUntil([&] { return vantor->AdMob() != nullptr; }));
  VT_AdMob& adapter = *vantor->AdMob();
  EXPECT_FALSE(log.Contains("Vantor: AdMob: Initialization complete."));
  // This step delivers the initialization, which sends out the load requests. The service answers
  // inside those calls as well, but the answers are queued again, so only the next step sets
  // interstitialAd.
  world.Step();
  EXPECT_TRUE(log.Contains("Vantor: AdMob: Initialization complete."));
  EXPECT_EQ(adapter.interstitialAd, nullptr) << "its load answer waits for the next frame";
  world.Step();
  EXPECT_NE(adapter.interstitialAd, nullptr);
}

TEST_F(AdMobTest, TestModeUsesGooglesTestUnitsOnlyForGoogleAndAppleBuilds) {
  struct Case {
    PelkoLabs::Shared::Platforms platform;
    std::string interstitial;
  };
  auto& settings = VTSettings::Instance();
  settings.AdmobIDs_Google.AdUnits.InterstitialId = "google-own";
  settings.AdmobIDs_Apple.AdUnits.InterstitialId = "apple-own";
  for (const Case& c : {Case{PelkoLabs::Shared::Platforms::Google, "ca-app-pub-3940256099942544/1033173712"},
                        Case{PelkoLabs::Shared::Platforms::Apple, "ca-app-pub-3940256099942544/4411468910"},
                        Case{PelkoLabs::Shared::Platforms::Amazon, "google-own"},
                        Case{PelkoLabs::Shared::Platforms::UDP, ""}}) {
    // Initialize picks the units for the platform set at that moment, so each row sets it first
    // and uses a new adapter. Amazon takes the Google set and keeps its configured unit even in
    // test mode.
    settings.Platform = c.platform;
    settings.TestMode = true;
    auto* adapter = engine::GameObject::Create("A")->AddComponent<VT_AdMob>();
    adapter->Initialize();
    EXPECT_EQ(adapter->adUnits.InterstitialId, c.interstitial);
  }
}

TEST_F(AdMobTest, PaidEventsAreLoggedInTheirOwnFormat) {
  VT_AdMob& adapter = StartedWithClock();
  ASSERT_TRUE(adapter.bannerView);
  // Raised straight on the banner view's event, as the service would do it; the Pump brings the
  // callback over to the game's side.
  adapter.bannerView->events.paid(services::AdValue{"USD", 12345});
  Pump();
  EXPECT_TRUE(log.Contains("Vantor: AdMob: Banner ad received a paid event. (currency: USD, value: 12345"));
  EXPECT_FALSE(log.Contains("value: 12345)"));
}

}  // namespace
}  // namespace gc_mediation_test
