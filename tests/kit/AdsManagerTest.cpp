// The ads facade against a recording stand-in for the mediation layer: placement rules, the
// house-ad rotation counter, the guards and their log lines.
#include "kit/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using PelkoLabs::Shared::PlacementNames;
using PelkoLabs::Shared::PlacementTypes;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Controllers::AdsManager;
using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Generic::TBK_SaveSystem;
using PelkoLabs::Tobok::Settings::AdPlacements;
using PelkoLabs::Tobok::Settings::CampaignType;
using PelkoLabs::Tobok::Settings::TBKSettings;

namespace {

// Replaces the mediation calls with entries in one list, so a test can compare both which calls
// the facade made and their order. Names starting with "try-" are attempts whose outcome a test
// sets through the ready flags; the other calls that return a result report success.
struct RecordingVantor : PelkoLabs::Vantor::Vantor {
  std::vector<std::string> calls;
  // With all three false by default, a test gets the fallback path unless it declares a format
  // ready.
  bool houseVideoReady = false, houseInterstitialReady = false, nativeVideoReady = false;
  bool ShowInterstitial(bool forced) override {
    calls.push_back(forced ? "interstitial(forced)" : "interstitial");
    return true;
  }
  void HideBanner(bool all) override { calls.push_back(all ? "hide-banners" : "hide-banner"); }
  bool ShowCrosspromoInterstitialVideo() override {
    calls.push_back("try-house-video");
    return houseVideoReady;
  }
  bool ShowCrosspromoInterstitial() override {
    calls.push_back("try-house-interstitial");
    return houseInterstitialReady;
  }
  void ShowCrosspromoIcon() override { calls.push_back("icon"); }
  bool ShowCrosspromoNativeVideoAd() override {
    calls.push_back("try-native-video");
    return nativeVideoReady;
  }
  bool ShowCrosspromoNativeAd() override {
    calls.push_back("native");
    return true;
  }
  void LevelWinEvent(int i) override { calls.push_back("win:" + std::to_string(i)); }
};

// Sets up switches, placements, save data and the recorder afresh for each test. The facade is
// called through static functions that work on shared state, so anything not reset here could
// carry over from the test before.
class AdsManagerTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    SharedUtils::EnableLogs = true;
    SetSwitches(true, true);
    // One placement for each rule: mixed, network only, house only, and one that is defined but
    // turned off. LoadingScreen is absent, which gives the tests an undefined placement.
    TBKSettings::OverridePlacements({AdPlacements(true, PlacementNames::LevelComplete, PlacementTypes::Both),
                                     AdPlacements(true, PlacementNames::PauseScreen, PlacementTypes::Network),
                                     AdPlacements(true, PlacementNames::MainMenu, PlacementTypes::CrossPromo),
                                     AdPlacements(false, PlacementNames::LevelFailed, PlacementTypes::Network)});
    // A new object puts the rotation counter back to 0, the value the counting tests start from.
    SaveData::Instance = std::make_shared<SaveData>();
    // The game object owns the component and this is a plain pointer to it, so it must not be used
    // once that object has been destroyed.
    vantor = GameObject::Create("Vantor")->AddComponent<RecordingVantor>();
    vantor->IsInitialized = true;
  }
  static void SetSwitches(bool ads, bool crossPromo) {
    TBKSettings::OverrideProjectSettings(false, ads, crossPromo, true, CampaignType{}, CampaignType{});
    // Logging is switched on after the override, so tests that look for log lines have it
    // whichever switches they choose.
    SharedUtils::EnableLogs = true;
  }
  // Reads the counter back from storage, not from memory: the live save data is replaced by a
  // blank object and then loaded. The next request continues from what was loaded, so a count that
  // was not saved would show up as a break in the sequence.
  int StoredCounter() const {
    SaveData::Instance = std::make_shared<SaveData>();
    TBK_SaveSystem::LoadProgress();
    return SaveData::Instance->PelkoAdsConditionalCounter;
  }

  gc_test_support::TempDataDir dataDir;
  RecordingVantor* vantor = nullptr;
};

TEST_F(AdsManagerTest, BothPlacementShowsAHouseAdOnceInEverySixRequests) {
  vantor->houseVideoReady = true;
  std::vector<int> counters;
  std::vector<int> houseRequests;
  for (int request = 1; request <= 18; ++request) {
    vantor->calls.clear();
    ASSERT_TRUE(AdsManager::ShowAds(PlacementNames::LevelComplete));
    // The first recorded call tells the kinds apart, as a house request begins by trying the video
    // and a network request goes straight to the interstitial.
    if (!vantor->calls.empty() && vantor->calls[0] == "try-house-video") houseRequests.push_back(request);
    counters.push_back(StoredCounter());
  }
  // A house ad is due when the stored counter is 0 or 5. Request 1 finds 0; request 6 finds 5 and
  // stores 6. Request 7 finds 6 and wraps to 1, which is a network ad, so the counter returns to 1
  // and not to 0, and the next house ads come at 12 and 18.
  EXPECT_EQ(houseRequests, (std::vector<int>{1, 6, 12, 18}));
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}));
}

TEST_F(AdsManagerTest, HouseAdsDisabledAlwaysAskForANetworkAdAndLeaveTheCounter) {
  SetSwitches(true, false);
  // A value in the middle of the rotation would reveal either an increment or a reset.
  SaveData::Instance->PelkoAdsConditionalCounter = 3;
  for (int i = 0; i < 3; ++i) AdsManager::ShowAds(PlacementNames::LevelComplete);
  EXPECT_EQ(vantor->calls, (std::vector<std::string>{"interstitial", "interstitial", "interstitial"}));
  EXPECT_EQ(SaveData::Instance->PelkoAdsConditionalCounter, 3);
}

// Each row lists the full chain of calls. Banners are hidden only when a house format was really
// shown; when both fail, the network interstitial ends the chain and no banner call is made.
TEST_F(AdsManagerTest, CrossPromoFallsBackToTheNextFormatAndThenTheNetwork) {
  struct Case {
    bool video, interstitial;
    std::vector<std::string> calls;
  } cases[] = {
      {true, false, {"try-house-video", "hide-banners"}},
      {false, true, {"try-house-video", "try-house-interstitial", "hide-banners"}},
      {false, false, {"try-house-video", "try-house-interstitial", "interstitial"}},
  };
  for (const auto& c : cases) {
    vantor->calls.clear();
    vantor->houseVideoReady = c.video;
    vantor->houseInterstitialReady = c.interstitial;
    AdsManager::ShowAds(PlacementNames::MainMenu);
    EXPECT_EQ(vantor->calls, c.calls);
  }
}

TEST_F(AdsManagerTest, PlacementRulesAndTheirMessages) {
  LogCapture log;
  // An undefined placement returns false, whereas one that is turned off, by itself or for the
  // whole project, returns true although nothing is shown. Callers can't take true to mean that an
  // ad appeared.
  EXPECT_FALSE(AdsManager::ShowAds(PlacementNames::LoadingScreen));
  EXPECT_TRUE(log.Contains("Tobok: Placement not defined for LoadingScreen in TBKSettings !"));
  EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::LevelFailed));
  EXPECT_TRUE(log.Contains("Tobok: Ads are turned off for this Placement !"));
  // PauseScreen is itself enabled, so only the project switch can hold it back here.
  SetSwitches(false, true);
  EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::PauseScreen));
  EXPECT_TRUE(log.Contains("Tobok: Ads are turned off for this Project !"));
  EXPECT_TRUE(vantor->calls.empty());
  // The same placement now goes through, which shows that the switch was what stopped it.
  SetSwitches(true, true);
  AdsManager::ShowAds(PlacementNames::PauseScreen);
  EXPECT_TRUE(log.Contains("Tobok: Show Advertisement Called ----------> Placement Name : PauseScreen"));
  EXPECT_EQ(vantor->calls, (std::vector<std::string>{"interstitial"}));
}

TEST_F(AdsManagerTest, NotStartedMediationIsStartedAndShowsNothing) {
  vantor->IsInitialized = false;
  LogCapture log;
  AdsManager::ShowAds(PlacementNames::LevelComplete);
  EXPECT_TRUE(log.Contains("Tobok: Vantor Instance Not Initialized !"));
  // The failed request asks for initialization once, but does not show the ad afterwards.
  EXPECT_EQ(vantor->initializeRequests(), 1);
  EXPECT_TRUE(vantor->calls.empty());
  EXPECT_EQ(SaveData::Instance->PelkoAdsConditionalCounter, 0) << "a failed guard does not count";
}

TEST_F(AdsManagerTest, MissingMediationObjectIsReported) {
  // Destroying the object takes the recorder with it, so this test reads only the log from here
  // on. Each of the two calls must report the missing instance once, hence the count of 2.
  DestroyImmediate(&vantor->gameObject());
  LogCapture log;
  AdsManager::HideBanner();
  AdsManager::LevelCompletedEvent(3);
  EXPECT_EQ(log.Count("Tobok: Vantor Instance Not Available !"), 2);
}

TEST_F(AdsManagerTest, NativeAdPrefersTheVideoAndEventsForward) {
  // The video is not ready at first, so the plain native ad follows the attempt. Once it is ready,
  // the attempt is the only entry.
  AdsManager::ShowCrosspromoNativeAd();
  vantor->nativeVideoReady = true;
  AdsManager::ShowCrosspromoNativeAd();
  AdsManager::LevelCompletedEvent(4);
  EXPECT_EQ(vantor->calls,
            (std::vector<std::string>{"try-native-video", "native", "try-native-video", "win:4"}));
}

}  // namespace
