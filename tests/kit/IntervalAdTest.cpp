// Interval ads: the configuration request and its faults against the local product server, the two
// intervals, nothing shown outside the gameplay scene, while paused or after the outcome, and one
// interval at a time however the scenes and closes come.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "kit/GameManager.h"
#include "kit/TBK_IntervalAd.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"
#include "tests/support/ProductServerProcess.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using PelkoLabs::Shared::ProductServer;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::TBK_IntervalAd;
using PelkoLabs::Tobok::Generic::GameState;
using PelkoLabs::Tobok::Settings::TBKSettings;
using gc_test_support::ProductServerProcess;

constexpr const char* kPath = "/pelkoads/scripts/adconfig.php";

// The facade as the interval ads see it: an interstitial loaded or not, a show that succeeds or
// not, and closes the test raises itself.
struct StandInVantor : PelkoLabs::Vantor::Vantor {
  int forcedShows = 0;
  bool showSucceeds = true;
  bool ShowInterstitial(bool forced) override {
    if (forced) ++forcedShows;
    return showSucceeds;
  }
  // A mediation interstitial closed: counted, as the facade counts it.
  void Close() {
    ++ImpressionCount;
    OnInterstitialAdClosed->Invoke();
  }
};

class IntervalAdTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    SharedUtils::ForceLogs = true;
    ProductServer::PointAllAt("http://127.0.0.1:1");
    for (const char* name : {"GamePlay", "MainMenu"})
      engine::SceneManager::Register(name, [name] { GameObject::Create(std::string(name) + "Root"); });
    // Made before the game manager, which then creates no facade of its own.
    vantor = GameObject::Create("Vantor")->AddComponent<StandInVantor>();
    vantor->isInterstitialLoaded = true;
    GameManager::Instance();
  }
  void TearDown() override { engine::SceneManager::ClearRegistry(); }

  // The interval-ad object with its panel and close button, as a scene would hold it.
  TBK_IntervalAd& Make() {
    auto* root = GameObject::Create("IntervalAd");
    ad = root->AddComponent<TBK_IntervalAd>();
    auto* panel = GameObject::Create("LoadingPanel");
    panel->transform().SetParent(&root->transform());
    auto* close = GameObject::Create("CloseButton");
    close->transform().SetParent(&panel->transform());
    ad->LoadingPanel = panel;
    ad->CloseButton = close;
    return *ad;
  }
  // Configured by a reply, as after a fetch, without the server.
  TBK_IntervalAd& Configured(const std::string& reply = R"({"Interval": 60, "ImpressionThreshold": 3, "IntervalAfterThreshold": 120})") {
    Make();
    world.Step();
    ad->ReadAdConfig(reply);
    EXPECT_TRUE(ad->Initialized);
    return *ad;
  }
  void Load(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    world.Step();
  }
  bool PanelShown() const { return ad->LoadingPanel->activeSelf(); }
  bool CloseShown() const { return ad->CloseButton->activeInHierarchy(); }
  // Runs until the next forced show, at most `seconds`; the seconds it took.
  double UntilShow(double seconds) {
    const int before = vantor->forcedShows;
    const double start = engine::Time::unscaledTime();
    world.RunUntil([&] { return vantor->forcedShows > before; }, seconds);
    return engine::Time::unscaledTime() - start;
  }

  gc_test_support::TempDataDir dataDir;
  engine::LogCapture log;
  engine::Ref<StandInVantor> vantor;
  engine::Ref<TBK_IntervalAd> ad;
};

TEST_F(IntervalAdTest, TheSampleConfigurationFromTheServerGivesTheFirstAdAfterItsInterval) {
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  ProductServer::PointAllAt(server.base());
  Make();
  ASSERT_TRUE(world.RunUntil([&] { return ad->Initialized; }, 10.0));
  EXPECT_GE(engine::Time::time(), TBK_IntervalAd::kStartDelay);
  const auto requests = server.Requests(kPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["fields"].dump(), R"x([["ProjectId","1042"],["Signature","(known)"],["Platform","Google"]])x");
  EXPECT_EQ(ad->Config.Interval, 120);
  EXPECT_EQ(ad->Config.ImpressionThreshold, 3);
  EXPECT_EQ(ad->Config.IntervalAfterThreshold, 60);
  EXPECT_FALSE(ad->intervalStarted) << "the first interval waits for the next gameplay scene";
  server.Stop();

  Load("GamePlay");
  EXPECT_TRUE(ad->intervalStarted);
  const double waited = UntilShow(200.0);
  // The panel leads the interstitial by its own 2 s.
  EXPECT_NEAR(waited, 120.0 + TBK_IntervalAd::kPanelLead, 0.1);
  EXPECT_TRUE(log.Contains("Tobok: Showing Interval Ad !"));
}

TEST_F(IntervalAdTest, AfterTheThresholdOfClosedInterstitialsTheLongerIntervalApplies) {
  Configured();
  Load("GamePlay");
  std::vector<long> gaps;
  for (int i = 0; i < 5; ++i) {
    gaps.push_back(std::lround(UntilShow(300.0)));
    EXPECT_TRUE(PanelShown());
    world.RunFor(TBK_IntervalAd::kCloseDelay + 0.1);
    EXPECT_TRUE(CloseShown());
    vantor->Close();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(CloseShown());
  }
  // The count is read as each ad is shown: the fourth finds three closes, so the interval after it
  // is the longer one.
  EXPECT_EQ(gaps, (std::vector<long>{62, 62, 62, 62, 122}));
}

TEST_F(IntervalAdTest, NothingIsShownWhilePausedOrAfterTheOutcomeAndAFullIntervalStartsAgain) {
  for (GameState state : {GameState::GamePaused, GameState::GameWin, GameState::GameLoose}) {
    SCOPED_TRACE(static_cast<int>(state));
    Configured();
    Load("GamePlay");
    GameManager::Instance().CurrentGameState = state;
    world.RunFor(60.5);
    EXPECT_EQ(vantor->forcedShows, 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(log.Contains(
        "Tobok: Unable to show Interval Ad because game was either paused aur level was ended!"));
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
    // The new count began when the old one ran out.
    EXPECT_NEAR(UntilShow(100.0), 60.0 - 0.5 + TBK_IntervalAd::kPanelLead, 0.1);
    engine::DestroyImmediate(&ad->gameObject());
    vantor->forcedShows = 0;
  }
}

TEST_F(IntervalAdTest, LeavingForTheMenuStopsTheIntervalAndNoAdComesThere) {
  Configured();
  Load("GamePlay");
  world.RunFor(30.0);
  Load("MainMenu");
  EXPECT_FALSE(ad->intervalStarted);
  EXPECT_TRUE(log.Contains("Tobok: Stopping Interval Ad Behaviour !"));
  world.RunFor(300.0);
  EXPECT_EQ(vantor->forcedShows, 0);
  EXPECT_FALSE(PanelShown());
}

TEST_F(IntervalAdTest, EachGameplayLoadAndEachCloseLeavesOneIntervalCounting) {
  Configured();
  // Two gameplay loads in a row (a retry), then a close that comes from another interstitial.
  Load("GamePlay");
  world.RunFor(20.0);
  Load("GamePlay");
  vantor->Close();
  world.RunFor(30.0);
  Load("MainMenu");
  world.RunFor(200.0);
  EXPECT_EQ(vantor->forcedShows, 0) << "no interval kept counting into the menu";
  Load("GamePlay");
  EXPECT_NEAR(UntilShow(100.0), 62.0, 0.1);
  world.RunFor(4.0);
  vantor->Close();
  vantor->Close();  // a second interstitial closes: the handler left with the first
  EXPECT_NEAR(UntilShow(100.0), 62.0, 0.1);
  world.RunFor(59.0);
  EXPECT_EQ(vantor->forcedShows, 2) << "one interval only";
}

TEST_F(IntervalAdTest, AForcedAdThatDoesNotShowHidesThePanelAndCountsAgain) {
  Configured();
  vantor->showSucceeds = false;
  Load("GamePlay");
  UntilShow(100.0);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(CloseShown());
  EXPECT_NEAR(UntilShow(100.0), 62.0, 0.1);
}

TEST_F(IntervalAdTest, AnUnavailableInterstitialRestartsTheCountWithoutAPanel) {
  Configured();
  vantor->isInterstitialLoaded = false;
  Load("GamePlay");
  world.RunFor(60.5);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(log.Contains("Tobok: Unable to show Interval Ad due to unavailability !"));
  EXPECT_TRUE(ad->intervalStarted);
  vantor->isInterstitialLoaded = true;
  EXPECT_NEAR(UntilShow(100.0), 59.5 + TBK_IntervalAd::kPanelLead, 0.1);
}

TEST_F(IntervalAdTest, TheIntervalRunsInRealTimeWhateverTheTimeScale) {
  Configured();
  Load("GamePlay");
  engine::Time::SetTimeScale(0.25f);
  EXPECT_NEAR(UntilShow(100.0), 62.0, 0.1);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(IntervalAdTest, TheCloseButtonHidesThePanel) {
  Configured();
  Load("GamePlay");
  UntilShow(100.0);
  world.RunFor(3.5);
  ad->CloseAdPanel();
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(CloseShown());
}

struct ConfigCase {
  const char* name;
  const char* fault;   // the server's fault mode for the path; empty: its normal reply
  bool destroyed;      // the object goes 2 s after the reply
  const char* logged;  // on the kit channel
};

class IntervalAdConfigTest : public IntervalAdTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(IntervalAdConfigTest, EachFaultLeavesIntervalAdsOffAsItShould) {
  const ConfigCase& c = GetParam();
  std::vector<std::string> faults;
  if (*c.fault) faults.push_back(std::string(kPath) + "=" + c.fault);
  ProductServerProcess server(faults);
  ASSERT_TRUE(server.Start());
  ProductServer::PointAllAt(server.base());
  Make();
  ASSERT_TRUE(world.RunUntil([&] { return log.Contains(c.logged); }, 15.0)) << c.logged;
  EXPECT_FALSE(ad->Initialized);
  world.RunFor(1.5);
  EXPECT_TRUE(ad) << "not before 2 s";
  world.RunFor(1.0);
  EXPECT_EQ(!ad, c.destroyed);
  // A gameplay load after it reaches nothing destroyed and starts nothing.
  Load("GamePlay");
  world.RunFor(150.0);
  EXPECT_EQ(vantor->forcedShows, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, IntervalAdConfigTest,
    ::testing::Values(
        ConfigCase{"Refusal", "body:Invalid Signature", true,
                   "Tobok: No Interval Ad config present on server for Project ID: 1042 - Platform: Google"},
        ConfigCase{"Sorry", "body:Sorry, no project found", true, "Tobok: No Interval Ad config present on server"},
        ConfigCase{"ConnectionDropped", "refuse", false, "Tobok: "},
        ConfigCase{"ServerError", "status:500", false, "Tobok: HTTP/1.1 500 Internal Server Error"},
        ConfigCase{"NotJson", "nonjson", false, "Tobok: The Interval Ad config from the server could not be read"},
        ConfigCase{"Empty", "empty", false, "Tobok: The Interval Ad config from the server could not be read"},
        ConfigCase{"ZeroInterval", R"(body:{"Interval": 0, "ImpressionThreshold": 3, "IntervalAfterThreshold": 60})",
                   false, "Tobok: The Interval Ad config on the server has no interval above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntervalAdTest, WithoutProjectSignatureOrAdsNothingIsAsked) {
  struct Case {
    const char* name;
    void (*change)(TBKSettings&);
    const char* logged;
  };
  const Case cases[] = {
      {"no project", [](TBKSettings& s) { s.ProjectID = -1; },
       "Tobok: Project Id hasn't been assigned. Please sync this project !"},
      {"no signature", [](TBKSettings& s) { s.UserSignature.clear(); }, "Tobok: No signature present is TBK Settings !"},
      {"ads off", [](TBKSettings& s) { s.EnableAdvertisements = false; },
       "Tobok: Unable to show Interval Ad because advertisements are disabled!"},
  };
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  ProductServer::PointAllAt(server.base());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Context context;
    SharedUtils::ForceLogs = true;
    ProductServer::PointAllAt(server.base());
    c.change(TBKSettings::Instance());
    Make();
    world.RunFor(8.0);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(ad->Initialized);
    engine::DestroyImmediate(&ad->gameObject());
  }
  EXPECT_TRUE(server.Requests(kPath).empty());
}

TEST_F(IntervalAdTest, TheWaitBeforeTheRequestIsGameTimeAndThePanelStartsHidden) {
  Make();
  ad->LoadingPanel->SetActive(true);
  world.Step();
  engine::Time::SetTimeScale(0.5f);
  world.RunFor(9.0);
  EXPECT_TRUE(PanelShown()) << "4.5 s of game time";
  world.RunFor(1.2);
  EXPECT_FALSE(PanelShown());
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(IntervalAdTest, TheObjectOutlivesSceneLoadsAndItsHookDiesWithIt) {
  Configured();
  Load("MainMenu");
  ASSERT_TRUE(ad);
  TBK_IntervalAd* held = ad.get();
  EXPECT_TRUE(engine::SceneManager::sceneLoaded().Contains(held, &TBK_IntervalAd::OnSceneLoaded));
  engine::DestroyImmediate(&ad->gameObject());
  EXPECT_FALSE(engine::SceneManager::sceneLoaded().Contains(held, &TBK_IntervalAd::OnSceneLoaded));
  Load("GamePlay");  // would reach the destroyed object if the hook stayed
  world.RunFor(100.0);
  EXPECT_EQ(vantor->forcedShows, 0);
}

}  // namespace
