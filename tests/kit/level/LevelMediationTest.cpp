// What a level reports to the mediation layer and which ad placements it asks for: level start and
// scene load, the win or failure report before the outcome's interstitial, the pause screen's ads.
#include "engine/audio/AudioSource.h"
#include "kit/level/FrameRateCounter.h"
#include "kit/shared/SharedEnums.h"
#include "mediation/Vantor.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/ScriptedAnalyticsService.h"
#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

using PelkoLabs::Shared::PlacementNames;
using PelkoLabs::Shared::PlacementTypes;
using PelkoLabs::Tobok::Settings::AdPlacements;
using PelkoLabs::Tobok::Settings::CampaignType;
using PelkoLabs::Tobok::Settings::TBKSettings;

// Replaces the facade's calls with entries in a single list, so a test can compare the order of
// different kinds of call, such as a win report against an interstitial. The base methods are not
// called.
struct RecordingVantor : PelkoLabs::Vantor::Vantor {
  std::vector<std::string> calls;
  bool ShowInterstitial(bool) override {
    calls.push_back("interstitial");
    // Answers as if the ad had been shown.
    return true;
  }
  void ShowCrosspromoVideo() override { calls.push_back("video"); }
  void HideCrosspromoVideo() override { calls.push_back("hide-video"); }
  void SceneLoadEvent(const std::string& scene) override { calls.push_back("scene:" + scene); }
  void LevelStartEvent(int level) override { calls.push_back("start:" + std::to_string(level)); }
  void LevelWinEvent(int level) override { calls.push_back("win:" + std::to_string(level)); }
  void LevelFailedEvent(int level) override { calls.push_back("failed:" + std::to_string(level)); }
};

// Level tests with a recording mediation object in place of the real one. The start level is 2, so
// a report carrying 2 cannot be mistaken for a first-level default.
class LevelMediationTest : public LevelControllerTest {
 protected:
  void SetUp() override {
    // Made before the game manager, which then creates no mediation object of its own.
    auto* obj = engine::GameObject::Create("Vantor");
    vantor = obj->AddComponent<RecordingVantor>();
    vantor->IsInitialized = true;
    LevelControllerTest::SetUp();
    TBKSettings::OverrideProjectSettings(false, true, true, true, CampaignType{}, CampaignType{});
    // The base SetUp has already turned this on; setting it again makes it hold whatever the
    // override above does.
    SharedUtils::EnableLogs = true;
    // One enabled placement for each moment the tests drive: a win, a failure and a pause.
    TBKSettings::OverridePlacements({AdPlacements(true, PlacementNames::LevelComplete, PlacementTypes::Network),
                                     AdPlacements(true, PlacementNames::LevelFailed, PlacementTypes::Network),
                                     AdPlacements(true, PlacementNames::PauseScreen, PlacementTypes::Network)});
    // Only stored here and run by the scene build, so a test can still replace it before
    // LoadLevelScene.
    configure = [](TBK_GameController& g) { g.Setup.StartLevel = 2; };
  }
  using SharedUtils = PelkoLabs::Shared::SharedUtils;
  engine::Ref<RecordingVantor> vantor;
};

TEST_F(LevelMediationTest, AWinIsReportedBeforeItsInterstitial) {
  LoadLevelScene();
  EXPECT_EQ(vantor->calls, (std::vector<std::string>{"start:2", "scene:GamePlay"}));
  // Drops the start and scene reports so that the lists below hold just what the outcome causes.
  vantor->calls.clear();
  // Each level has one objective, so a single completion wins it.
  gm().ObjectiveComplete();
  Play(1.1);
  EXPECT_EQ(vantor->calls, (std::vector<std::string>{"win:2"}));
  // The two waits separate the steps: 1.1 seconds after the win only the report is there, and by
  // 2.1 seconds the interstitial has followed.
  Play(1.0);
  EXPECT_EQ(vantor->calls, (std::vector<std::string>{"win:2", "interstitial"}));
}

TEST_F(LevelMediationTest, AFailureIsReportedBeforeItsInterstitial) {
  LoadLevelScene();
  vantor->calls.clear();
  gm().GameLoose(0);
  // One wait covers both steps here, so only their order is checked, not the gap between them.
  Play(2.2);
  EXPECT_EQ(vantor->calls, (std::vector<std::string>{"failed:2", "interstitial"}));
}

// The real facade with its analytics adapter, reporting to the scripted service.
class LevelAnalyticsTest : public LevelControllerTest {
 protected:
  // The order matters: the scripted service is installed before the facade starts its analytics,
  // and the facade exists before the base SetUp creates the game manager.
  void SetUp() override {
    services::AnalyticsServices::Install(analytics);
    auto* obj = engine::GameObject::Create("Vantor");
    auto* facade = obj->AddComponent<PelkoLabs::Vantor::Vantor>();
    facade->IsInitialized = true;
    facade->StartAnalytics();
    LevelControllerTest::SetUp();
    configure = [](TBK_GameController& g) { g.Setup.StartLevel = 3; };
  }
  // Undoes SetUp in reverse, so the service stays installed while the base fixture is torn down.
  void TearDown() override {
    LevelControllerTest::TearDown();
    services::AnalyticsServices::Reset();
  }
  // Shared with the services registry; the fixture keeps its own hold to read the recorded calls.
  std::shared_ptr<services::ScriptedAnalyticsService> analytics = std::make_shared<services::ScriptedAnalyticsService>();
};

TEST_F(LevelAnalyticsTest, AWonAndALostLevelReportTheirProgressionInOrder) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> end;
    const char* outcome;
  };
  const Case cases[] = {{"won", [](GameManager& m) { m.ObjectiveComplete(); }, "NewProgressionEvent(Complete,3)"},
                        {"lost", [](GameManager& m) { m.GameLoose(0); }, "NewProgressionEvent(Fail,3)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one service. Clearing must come before the load, because the load itself
    // produces the two Start events.
    analytics->calls.clear();
    LoadLevelScene();
    c.end(gm());
    Play(3.0);
    // A load gives two Start events, one with the level number and one with the scene name; the
    // outcome then carries the level number again.
    EXPECT_EQ(analytics->Matching("NewProgressionEvent"),
              (std::vector<std::string>{"NewProgressionEvent(Start,3)", "NewProgressionEvent(Start,GamePlay)",
                                        c.outcome}));
  }
}

TEST_F(LevelMediationTest, ThePauseScreenShowsItsAdsAndResumingHidesTheVideo) {
  LoadLevelScene();
  vantor->calls.clear();
  gc().PauseGame();
  // No time is played in between: both ads are requested within PauseGame itself.
  EXPECT_EQ(vantor->calls, (std::vector<std::string>{"interstitial", "video"}));
  gc().ResumeGame();
  EXPECT_EQ(vantor->calls.back(), "hide-video");
}

TEST_F(LevelControllerTest, SceneStartUnpausesTheListenerAndPlaysTheGameplayMusic) {
  // Paused beforehand so that the check below proves the scene start released it.
  engine::AudioListener::SetPause(true);
  LoadLevelScene();
  EXPECT_FALSE(engine::AudioListener::pause());
  // Exactly one request, although two frames have run.
  EXPECT_EQ(sound.Count("music:GamePlayMusic"), 1);
}

TEST_F(LevelControllerTest, TheFrameRateCounterShowsOnlyWhileTesting) {
  using PelkoLabs::Tobok::Settings::Stage;
  for (Stage stage : {Stage::TESTING, Stage::PRODUCTION}) {
    SCOPED_TRACE(PelkoLabs::Tobok::Settings::ToString(stage));
    // Set before the load, so the counter finds the stage in place when its scene starts.
    TBKSettings::Instance().ProjectStage = stage;
    engine::Ref<FrameRateCounter> counter;
    // Captures this iteration's locals by reference, so it may run only during the load below; the
    // next iteration assigns a new one before loading again.
    configure = [&](TBK_GameController&) {
      counter = engine::GameObject::Create("FrameRate")->AddComponent<FrameRateCounter>();
      counter->label = Label("FrameRateText");
    };
    LoadLevelScene();
    const bool testing = stage == Stage::TESTING;
    EXPECT_EQ(counter->mode(), testing ? FrameRateCounter::Mode::Normal : FrameRateCounter::Mode::Disabled);
    EXPECT_EQ(counter->label->gameObject().activeSelf(), testing);
    Play(1.0);
    if (testing) {
      // This text relies on the test world stepping 60 frames a second. In production the label is
      // hidden, so its text is not checked.
      EXPECT_EQ(counter->label->text, "60 FPS");
    }
  }
}

}  // namespace
}  // namespace level_test
