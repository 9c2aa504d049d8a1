// The facade starts the house-ad system and forwards to it: the settings' format switches, the shared
// pause between full-screen ads, the display and click reports, a start-up that fails, and shows
// that answer what the house-ad system answered. The product server is scripted in memory.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Resources.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "tests/crosspromo/ScriptedTransport.h"
#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

using PelkoLabs::PelkoAds::AdTypes;
using PelkoLabs::PelkoAds::PelkoAds;
using PelkoLabs::PelkoAds::PelkoAdsIcon;
using PelkoLabs::Shared::ProductServer;
using Transport = gc_test::ScriptedTransport;

// The reports as the facade receives them.
class RecordingVantor : public Vantor {
 public:
  // Stores the report in place of the base handling, which is not called.
  void CrossPromoAdDisplayed(AdTypes adType, const std::string& ApplicationName) override {
    displayed.emplace_back(adType, ApplicationName);
  }
  void CrossPromoAdClicked(AdTypes adType, const std::string& ApplicationName) override {
    clicked.emplace_back(adType, ApplicationName);
  }
  // Entries stay in order of arrival, so comparing a whole vector also catches a report sent
  // twice.
  std::vector<std::pair<AdTypes, std::string>> displayed, clicked;
};

class VantorCrosspromoTest : public MediationTest {
 protected:
  // Used as a plain prefix for file addresses, so it has to keep its closing slash.
  static constexpr const char* kCdn = "https://cdn.test/";

  // Everything here has to be set before the facade starts, because the start-up reads the format
  // switches and takes its transport from CrosspromoSetup. Tests that need other values change
  // them after this and before StartedWithHouseAds.
  void SetUp() override {
    MediationTest::SetUp();
    SharedUtils::ProjectID = 42;
    // With the timer off, a refused show cannot be blamed on the pause between ads; the timer test
    // switches it on again.
    VTSettings::Instance().EnableTimer = false;
    // The sample has stills only; a format without a project would hold up the start-up queue.
    auto& settings = VTSettings::Instance();
    settings.enableIconAd = settings.enableInterstitialAd = true;
    settings.enableBannerAd = settings.enableIntersitialVideoAd = settings.enableVideoAd = false;
    settings.enableNativeAd = settings.enableNativeVideoAd = false;
    // The setup is static and shares ownership of the scripted server, so the tests can go on
    // reading what was sent to it.
    Vantor::CrosspromoSetup = PelkoLabs::PelkoAds::PelkoAdsSetup{server, {}, {}};
    // One promoted project: its icon and an interstitial image.
    server->replies[ProductServer::kFetchBaseURLs] = Transport::Ok(kCdn);
    // The reply is two JSON documents separated by a line break: the project ids, then the promo
    // messages. Project 5 has to appear in both to be promoted.
    server->replies[ProductServer::kFetchCrossPromoProjects] =
        Transport::Ok(R"({"Data":[{"Id":5}]})" "\n" R"({"Data":[{"Project":5,"PromoMessage":"Five!"}]})");
    // AdType 1 carries the icon file and AdType 2 the interstitial image. FileLink is relative;
    // the same relative path is used on the file server and later on disk.
    server->replies[ProductServer::kFetchCrossPromoAdUrls] = Transport::Ok(
        R"({"Data":[{"Name":"Game 5","Project":5,"AdType":1,"FileLink":"5/icon.png","DownloadLink":"market://details?id=5"},)"
        R"({"Name":"Game 5","Project":5,"AdType":2,"FileLink":"5/i1.png","DownloadLink":"market://details?id=5"}]})");
    // The key must equal the address the downloader builds: the CDN prefix, the ads folder, then
    // the FileLink. A link missing here would leave its ad without a picture.
    for (const char* link : {"5/icon.png", "5/i1.png"})
      server->files[std::string(kCdn) + "pelkoads/ads/" + link] = Transport::Ok(std::string("bytes of ") + link);
  }

  // Started through the mediation start-up, with the house-ad start-up and its downloads done.
  template <class V = Vantor>
  V& StartedWithHouseAds() {
    V& v = Started<V>();
    // _PelkoAds is attached during the start-up, so it is tested for null first. Waiting for
    // anything other than Running lets tests with a failing start use this helper too; if the
    // start never ends, the wait gives up after 5 seconds and the helper still returns.
    world.RunUntil([&] { return v._PelkoAds && v._PelkoAds->startUpState() != PelkoAds::StartUp::Running; }, 5.0);
    // Gives the picture downloads time to finish, since they can outlast the start-up state.
    world.RunFor(0.5);
    return v;
  }

  // Leaves out the file downloads, so the order of the product server requests can be compared
  // exactly.
  std::vector<std::string> Posts() const {
    std::vector<std::string> urls;
    for (const auto& s : server->sent)
      if (s.post) urls.push_back(s.url);
    return urls;
  }

  std::shared_ptr<Transport> server = std::make_shared<Transport>();
};

TEST_F(VantorCrosspromoTest, TheStartUpAttachesAndStartsPelkoAdsWithTheSettingsFormatSwitches) {
  // Switched off before the start, because the switches decide which ads are prepared.
  VTSettings::Instance().enableInterstitialAd = false;
  Vantor& v = StartedWithHouseAds();
  ASSERT_NE(v._PelkoAds.get(), nullptr);
  // The house-ad component sits on the facade's own object, so the two are destroyed together.
  EXPECT_EQ(&v._PelkoAds->gameObject(), &v.gameObject());
  EXPECT_TRUE(log.Contains("Vantor: Initializing Crosspromo!"));
  // Base address, projects, then ad links, with nothing asked twice.
  EXPECT_EQ(Posts(), (std::vector<std::string>{ProductServer::URL(ProductServer::kFetchBaseURLs),
                                               ProductServer::URL(ProductServer::kFetchCrossPromoProjects),
                                               ProductServer::URL(ProductServer::kFetchCrossPromoAdUrls)}));
  EXPECT_TRUE(v.IsCrosspromoInitialized);
  EXPECT_TRUE(v.IsCrossPromoInitialized());
  // The icon is on, the interstitial switched off: only the icon was prepared.
  EXPECT_TRUE(v._PelkoAds->IsAdReady(AdTypes::ICON));
  // The server did offer an interstitial image, so it is the switch that keeps this format from
  // being ready.
  EXPECT_FALSE(v._PelkoAds->IsAdReady(AdTypes::INTERSTITIAL));
  EXPECT_FALSE(v.ShowCrosspromoInterstitial());
}

TEST_F(VantorCrosspromoTest, ASecondStartUpKeepsTheOnePelkoAds) {
  Vantor& v = StartedWithHouseAds();
  // Counted once the first start has finished, so any further request must come from the second
  // one.
  const auto posts = Posts().size();
  v.InitializeMediation();
  world.RunFor(0.5);
  EXPECT_EQ(engine::FindObjectsOfType<PelkoAds>().size(), 1u);
  EXPECT_EQ(Posts().size(), posts);
}

TEST_F(VantorCrosspromoTest, AnEmptyMediationKeyStillStartsTheHouseAds) {
  VTSettings::Instance().MEDKEY_Google = "";
  // The key is cleared before the start. The wait is on the house ads alone, because without a key
  // the mediation service does not become initialised.
  MakeVantor().StartMediation();
  ASSERT_TRUE(PumpUntil([&] { return vantor->IsCrosspromoInitialized; }));
  EXPECT_FALSE(vantor->IsInitialized);
}

// A failing start is described by the one request whose reply is replaced; the others keep the
// good replies from SetUp.
struct FailedStartCase {
  const char* name;
  const char* path;
  Transport::HttpOutcome reply;
};

class FailedHouseAdStart : public VantorCrosspromoTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedHouseAdStart, LeavesEveryForwardOffAndAsksNoMore) {
  // Has to be replaced before the start, which sends its requests straight through to the first
  // failure.
  server->replies[GetParam().path] = GetParam().reply;
  Vantor& v = StartedWithHouseAds();
  ASSERT_NE(v._PelkoAds.get(), nullptr);
  EXPECT_FALSE(v.IsCrosspromoInitialized);
  EXPECT_TRUE(log.Contains("Vantor: Crosspromo did not start; no house ads in this run."));
  // Counted after the failure, so the comparison below shows that the shows do not quietly restart
  // the house ads.
  const auto sent = server->sent.size();
  // This call has no result to check, so its lack of effect is shown at the end by finding no icon
  // view.
  v.ShowCrosspromoIcon();
  EXPECT_FALSE(v.ShowCrosspromoInterstitial());
  EXPECT_FALSE(v.ShowCrosspromoInterstitialVideo());
  EXPECT_FALSE(v.ShowCrosspromoNativeAd());
  EXPECT_FALSE(v.ShowCrosspromoNativeVideoAd());
  world.RunFor(0.5);
  EXPECT_FALSE(v.IsCrossPromoInitialized());
  EXPECT_EQ(server->sent.size(), sent) << "a start-up that ended is not begun again";
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsIcon>(true).empty());
}

// All three requests fail at least once, in different ways: no connection, plain text where JSON
// is expected, well-formed but empty lists, and an HTTP error. The names become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailedHouseAdStart,
    ::testing::Values(FailedStartCase{"BaseUnreachable", ProductServer::kFetchBaseURLs, Transport::Unreachable()},
                      FailedStartCase{"NoPromoMessage", ProductServer::kFetchCrossPromoProjects,
                                      Transport::Ok("No Promo Message Synced")},
                      FailedStartCase{"NoProject", ProductServer::kFetchCrossPromoProjects,
                                      Transport::Ok(R"({"Data":[]})" "\n" R"({"Data":[]})")},
                      FailedStartCase{"ServerError", ProductServer::kFetchCrossPromoAdUrls,
                                      Transport::Status(500, "Internal Server Error")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VantorCrosspromoTest, BeforeTheHouseAdsHaveStartedEveryShowAnswersFalse) {
  // The first request gets no answer, so the helper's wait runs out and the state is still Running
  // when the shows are tried.
  server->replies[ProductServer::kFetchBaseURLs] = Transport::Never();
  Vantor& v = StartedWithHouseAds();
  EXPECT_EQ(v._PelkoAds->startUpState(), PelkoAds::StartUp::Running);
  EXPECT_FALSE(v.IsCrossPromoInitialized());
  EXPECT_FALSE(v.ShowCrosspromoInterstitial());
  EXPECT_FALSE(v.ShowCrosspromoNativeAdWithPosition(0.5f, 0.5f));
  EXPECT_FALSE(v.ShowCrosspromoNativeVideoAdWithPosition(0.5f, 0.5f));
  // The refusal comes from the unfinished start and not from the ad timer, so the timer's message
  // must be absent.
  EXPECT_FALSE(log.Contains("Cannot show crosspromo interstitial"));
}

// The house interstitial obeys the facade's ad timer and restarts it when it closes.
TEST_F(VantorCrosspromoTest, HouseInterstitialsShareTheAdTimer) {
  VTSettings::Instance().EnableTimer = true;
  // Longer than the time the helper needs after the start, so the gate is still closed at the
  // first show, and shorter than the 13 seconds run later, which open it.
  VTSettings::Instance().TimerValue = 12.5f;
  Vantor& v = StartedWithHouseAds();
  // The ad itself is ready, which leaves the timer as the reason for the refusal that follows.
  ASSERT_TRUE(v._PelkoAds->isInterstitialAdReady);
  EXPECT_FALSE(v.ShowCrosspromoInterstitial());
  EXPECT_TRUE(log.Contains("Vantor: Cannot show crosspromo interstitial before 30 seconds !"));
  // The house-ad side must give the same answer as the facade, since both read one shared pause.
  EXPECT_FALSE(v._PelkoAds->CanShowFullScreenAd());
  world.RunFor(13.0);
  ASSERT_TRUE(v.canShowAd);
  EXPECT_TRUE(v._PelkoAds->CanShowFullScreenAd());
  EXPECT_TRUE(v.ShowCrosspromoInterstitial());
  // The reset is made on the house-ad side and must close the facade's gate as well.
  v._PelkoAds->ResetAdTimer();  // what the view's close does
  EXPECT_FALSE(v.canShowAd);
  EXPECT_FALSE(v._PelkoAds->CanShowFullScreenAd());
}

struct ShowCase {
  const char* name;
  // A pointer to a member function without arguments, so one test body can run for several
  // formats.
  bool (Vantor::*show)();
};

class HouseAdShow : public VantorCrosspromoTest, public ::testing::WithParamInterface<ShowCase> {};

// A show answers what the house-ad system answered: true with the prepared pictures on disk, false
// once they are gone (so the ads facade falls back to a network ad).
TEST_P(HouseAdShow, AnswersWhatTheHouseAdSystemAnswered) {
  // SetUp leaves native ads off, and the switch has to be on before the start for the format to be
  // prepared.
  VTSettings::Instance().enableNativeAd = true;
  Vantor& v = StartedWithHouseAds();
  // The sample has no row for native ads, yet the format becomes ready: it draws on the
  // interstitial image. That is why removing a single file below makes both formats answer false.
  ASSERT_TRUE(v._PelkoAds->isInterstitialAdReady && v._PelkoAds->isNativeAdReady);
  EXPECT_TRUE((v.*GetParam().show)());
  // The downloaded file lies under the data folder at its FileLink path. The system still counts
  // the ad as prepared from the start, so the second show has to notice the loss itself.
  std::filesystem::remove(engine::Storage::PersistentDataPath() / "5" / "i1.png");
  EXPECT_FALSE((v.*GetParam().show)());
}

INSTANTIATE_TEST_SUITE_P(Formats, HouseAdShow,
                         ::testing::Values(ShowCase{"Interstitial", &Vantor::ShowCrosspromoInterstitial},
                                           ShowCase{"Native", &Vantor::ShowCrosspromoNativeAd}),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes a named child under the parent and returns it, so the component can be added in the same
// expression.
engine::GameObject* Widget(const char* name, engine::Transform& parent) {
  return engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
}

TEST_F(VantorCrosspromoTest, TheIconsDisplayAndClickReachTheFacade) {
  // The icon view is built from this prefab, so it has to be registered under this exact name
  // before the icon is shown. The name text and the button are the two parts the test relies on.
  engine::Resources::RegisterPrefab("PelkoLabs/Vantor/PelkoAds/Prefabs/Landscape/IconAd",
                                    engine::Prefab{"IconAd", [](engine::GameObject& root) {
                                      auto* view = root.AddComponent<PelkoAdsIcon>();
                                      view->Components.Name = Widget("Name", root.transform())->AddComponent<engine::Text>();
                                      view->Components.DownloadBtn =
                                          Widget("Download", root.transform())->AddComponent<engine::Button>();
                                    }});
  // The recording facade takes the place of the plain one, so the reports arrive in its overrides.
  auto& v = StartedWithHouseAds<RecordingVantor>();
  v.ShowCrosspromoIcon();
  const auto icons = engine::FindObjectsOfType<PelkoAdsIcon>(true);
  ASSERT_EQ(icons.size(), 1u);
  // One report, carrying the name from the server's ad row.
  EXPECT_EQ(v.displayed, (std::vector<std::pair<AdTypes, std::string>>{{AdTypes::ICON, "Game 5"}}));
  // Pressing the button runs the view's own click handling, so the report travels the same way as
  // for a player.
  icons[0]->Components.DownloadBtn->Press();
  EXPECT_EQ(v.clicked, (std::vector<std::pair<AdTypes, std::string>>{{AdTypes::ICON, "Game 5"}}));
  v.HideCrosspromoIcon();
  // The hidden view is looked for after one step, which gives its removal a frame to complete.
  world.Step();
  EXPECT_TRUE(engine::FindObjectsOfType<PelkoAdsIcon>(true).empty());
  // The facade has gone: the reports find no listener left.
  engine::DestroyImmediate(&v.gameObject());
  // The events are static and outlive the facade, so a listener left behind would be called on a
  // destroyed object. From here on v no longer refers to a living facade.
  EXPECT_TRUE(PelkoAds::OnCrossPromoAdDisplayed->empty());
  EXPECT_TRUE(PelkoAds::OnCrossPromoAdClicked->empty());
}

}  // namespace
}  // namespace gc_mediation_test
