// The analytics adapter: attached and started by the facade's start-up, progression events from
// the facade's forwards, house-ad events by type with their log lines, nothing without the adapter.
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/PelkoAds.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "mediation/VT_GameAnalytics.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/ScriptedAnalyticsService.h"
#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

using PelkoLabs::Shared::AdTypes;
using PelkoLabs::Shared::Platforms;
using PelkoLabs::Vantor::VT_GameAnalytics;

// Follows analytics events from the facade through its adapter to a scripted service that records
// each call as text. The fixture installs that service before a test starts the facade, because
// start-up attaches the adapter and initializes the service. Events then enter either by the
// facade's own forwards or by the house-ad view's static events, to which start-up subscribes the
// facade. HouseAdEventTest repeats the display and click path over a table of ad types, and the
// last case leaves the start-up out to show that nothing is sent.
class AnalyticsAdapterTest : public MediationTest {
 protected:
  void SetUp() override {
    MediationTest::SetUp();
    services::AnalyticsServices::Install(analytics);
  }
  void TearDown() override {
    // The installed service is global, so it is taken out again before the base fixture goes, in
    // the reverse order of SetUp.
    services::AnalyticsServices::Reset();
    MediationTest::TearDown();
  }
  // Keeps only the recorded events, whose calls begin with New; the Initialize() call from
  // start-up would otherwise lead every list.
  std::vector<std::string> Events() const { return analytics->Matching("New"); }

  // The test holds its own reference, so the recorded calls stay readable after the facade is
  // destroyed.
  std::shared_ptr<services::ScriptedAnalyticsService> analytics = std::make_shared<services::ScriptedAnalyticsService>();
};

TEST_F(AnalyticsAdapterTest, TheStartUpAttachesTheAdapterAndStartsTheService) {
  // Registered before the start-up that makes an instance of it. The builder adds nothing, as only
  // the object's name and place are checked.
  engine::Resources::RegisterPrefab(VT_GameAnalytics::kTemplatePath, {"GameAnalytics", [](engine::GameObject&) {}});
  Started();
  ASSERT_TRUE(vantor->_GameAnalytics);
  // The adapter is a component on the facade's own object, while the template's instance becomes a
  // child of it.
  EXPECT_EQ(&vantor->_GameAnalytics->gameObject(), &vantor->gameObject());
  EXPECT_EQ(analytics->Matching("Initialize()").size(), 1u);
  EXPECT_TRUE(log.Contains("Vantor: Setting up GameAnalytics !"));
  // The template's object sits under the facade's own object.
  ASSERT_EQ(vantor->transform().childCount(), 1);
  EXPECT_EQ(vantor->transform().GetChild(0)->gameObject().name(), "GameAnalytics(Clone)");
  // A second start-up pass attaches nothing more.
  vantor->StartAnalytics();
  EXPECT_EQ(vantor->gameObject().GetComponents<VT_GameAnalytics>().size(), 1u);
  EXPECT_EQ(analytics->Matching("Initialize()").size(), 1u);
}

TEST_F(AnalyticsAdapterTest, ProgressionEventsCarryTheirStatusAndTextLevels) {
  Started();
  vantor->SceneLoadEvent("MainMenu");
  // The level is an optional last part: with 4 the event reads Start,GamePlay,4, without it just
  // the scene name.
  vantor->SceneLoadEvent("GamePlay", 4);
  // The level events put the number, as text, where a scene event has its name, so a start of
  // level 7 is recorded as Start,7.
  vantor->LevelStartEvent(7);
  vantor->LevelFailedEvent(7);
  vantor->LevelWinEvent(7);
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "NewProgressionEvent(Start,MainMenu)", "NewProgressionEvent(Start,GamePlay,4)",
                          "NewProgressionEvent(Start,7)", "NewProgressionEvent(Fail,7)",
                          "NewProgressionEvent(Complete,7)"}));
  for (const char* line : {"Vantor: GameAnalytics: Scene Started -> Scene Name : MainMenu",
                           "Vantor: GameAnalytics: Scene Started -> Scene Name : GamePlay | Level : 4",
                           "Vantor: GameAnalytics: Level Start -> Level : 7",
                           "Vantor: GameAnalytics: Level Fail -> Level : 7",
                           "Vantor: GameAnalytics: Level Win -> Level : 7"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

// The event text is spliced between the status and the application's name: "Banner,pelkoadicon"
// gives NewAdEvent(Show,Banner,pelkoadicon,Tower Town).
struct HouseAdCase {
  AdTypes type;
  const char* event;  // the service's ad type and SDK name; empty: no event
};

class HouseAdEventTest : public AnalyticsAdapterTest, public ::testing::WithParamInterface<HouseAdCase> {};

TEST_P(HouseAdEventTest, DisplayAndClickSendTheMappedTypeAndAlwaysLog) {
  // Set before the start-up because the expected log lines end with this platform's name.
  SharedUtils::Platform = Platforms::Apple;
  Started();
  const auto& c = GetParam();
  // The log names the ad by its type's own text, whereas the event carries the mapped service type
  // and SDK name.
  const std::string name = PelkoLabs::Shared::ToString(c.type);
  vantor->CrossPromoAdDisplayed(c.type, "Tower Town");
  vantor->CrossPromoAdClicked(c.type, "Tower Town");
  if (*c.event) {
    EXPECT_EQ(Events(), (std::vector<std::string>{std::string("NewAdEvent(Show,") + c.event + ",Tower Town)",
                                                  std::string("NewAdEvent(Clicked,") + c.event + ",Tower Town)"}));
  } else {
    EXPECT_TRUE(Events().empty());
  }
  // Outside the branch on purpose: a type that sends no event is still logged for both the display
  // and the click.
  EXPECT_TRUE(log.Contains("Vantor: GameAnalytics: PelkoAds [" + name +
                           "] : Displayed -> Application Name : Tower Town Platform: Apple"));
  EXPECT_TRUE(log.Contains("Vantor: GameAnalytics: PelkoAds [" + name +
                           "] : Clicked -> Application Name : Tower Town Platform: Apple"));
}

// Several house types share one service type, so the SDK name is what tells them apart: NATIVE and
// NATIVEVIDEO both go out as OfferWall. REWARDED is the row that has no event.
INSTANTIATE_TEST_SUITE_P(EveryHouseAdType, HouseAdEventTest,
                         ::testing::Values(HouseAdCase{AdTypes::ICON, "Banner,pelkoadicon"},
                                           HouseAdCase{AdTypes::BANNER, "Banner,pelkoadbanner"},
                                           HouseAdCase{AdTypes::INTERSTITIAL, "Interstitial,pelkoadinterstitial"},
                                           HouseAdCase{AdTypes::INTERSTITIALVIDEO,
                                                       "Interstitial,pelkoadinterstitialvideo"},
                                           HouseAdCase{AdTypes::NATIVE, "OfferWall,pelkoadnative"},
                                           HouseAdCase{AdTypes::NATIVEVIDEO, "OfferWall,pelkoadnativevideo"},
                                           HouseAdCase{AdTypes::VIDEO, "Video,pelkoadvideo"},
                                           HouseAdCase{AdTypes::REWARDED, ""}),
                         [](const auto& info) { return PelkoLabs::Shared::ToString(info.param.type); });

TEST_F(AnalyticsAdapterTest, TheHouseAdViewsReportsReachTheServiceOnce) {
  Started();
  vantor->StartAnalytics();  // a second pass subscribes no second time
  // Enters by the view's static event instead of the facade's method, so the subscription is
  // tested too. A second handler would send each report twice and break the exact list below.
  PelkoLabs::PelkoAds::PelkoAds::OnCrossPromoAdDisplayed->Invoke(AdTypes::NATIVEVIDEO, "Harbour Racers");
  PelkoLabs::PelkoAds::PelkoAds::OnCrossPromoAdClicked->Invoke(AdTypes::ICON, "Garden Puzzle");
  EXPECT_EQ(Events(), (std::vector<std::string>{"NewAdEvent(Show,OfferWall,pelkoadnativevideo,Harbour Racers)",
                                                "NewAdEvent(Clicked,Banner,pelkoadicon,Garden Puzzle)"}));
  // Once the facade is gone its handlers are too.
  engine::DestroyImmediate(&vantor->gameObject());
  // The static event outlives the facade, so a handler left in it would run on a destroyed object;
  // the count staying at two shows it was removed.
  PelkoLabs::PelkoAds::PelkoAds::OnCrossPromoAdDisplayed->Invoke(AdTypes::ICON, "Tower Town");
  EXPECT_EQ(Events().size(), 2u);
}

TEST_F(AnalyticsAdapterTest, WithoutTheAdapterTheForwardsDoNothing) {
  // Creates the facade without running its start-up, so no adapter is attached when the forwards
  // are called.
  MakeVantor();
  vantor->LevelWinEvent(7);
  vantor->SceneLoadEvent("GamePlay");
  vantor->CrossPromoAdDisplayed(AdTypes::ICON, "Tower Town");
  // Looks at all recorded calls, not just the events, so it also shows that the service was not
  // initialized.
  EXPECT_TRUE(analytics->calls.empty());
  EXPECT_FALSE(log.Contains("GameAnalytics:"));
}

}  // namespace
}  // namespace gc_mediation_test
