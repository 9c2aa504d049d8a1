// Showing, refreshing, closing and destroying the icon and interstitial house ads, with their
// ratings, store links and reports.
#include "tests/crosspromo/PelkoAdsShowFixture.h"

namespace gc_test {
namespace {

// Either sample project may be picked, so the test accepts both names but insists that name, store
// link and picture belong to the same project.
TEST_F(PelkoAdsShowTest, IconShowFillsOneViewAndReportsItsDisplay) {
  StartAndSettle();
  ASSERT_TRUE(ads->isIconAdReady);
  ads->ShowIconAd();
  ASSERT_EQ(Icons().size(), 1u);
  PelkoAdsIcon* view = Icons()[0];
  EXPECT_EQ(ads->iconAdPrefab.get(), view);
  EXPECT_EQ(view->Components.Name->text, view->appName);
  EXPECT_TRUE(view->appName == "Game 5" || view->appName == "Game 9");
  EXPECT_EQ(view->appURL, view->appName == "Game 5" ? "market://details?id=5" : "market://details?id=9");
  ASSERT_EQ(displayed.size(), 1u);
  EXPECT_EQ(displayed[0], std::make_pair(AdTypes::ICON, view->appName));
  // The rating stars are checked against a range, 0.85 to 0.95, because no single value is
  // promised.
  const float fill = view->Components.RateStarsFill->fillAmount();
  EXPECT_GE(fill, 0.85f);
  EXPECT_LE(fill, 0.95f);
  // Project 5's icon is a real picture, project 9's does not decode and leaves the widget empty.
  if (view->appName == "Game 5") {
    ASSERT_NE(view->Components.Icon->texture, nullptr);
    EXPECT_EQ(view->Components.Icon->texture->width, 5);
  } else {
    EXPECT_EQ(view->Components.Icon->texture, nullptr);
  }
  // The view shows the manager's own texture. For project 9 both sides are null, so the check
  // holds there too.
  EXPECT_EQ(view->Components.Icon->texture, ads->icon);
}

TEST_F(PelkoAdsShowTest, TenRefreshesThenOneClickOpensTheLinkOnceAndReportsOneClick) {
  StartAndSettle();
  ads->ShowIconAd();
  PelkoAdsIcon* view = ads->iconAdPrefab.get();
  ASSERT_NE(view, nullptr);
  // Each refresh comes IconTime seconds of game time after the last one.
  world.RunFor(10 * view->IconTime + 1.0);
  // One display comes from the first show and ten from the refreshes; the extra second keeps the
  // tenth from falling on the edge of the run. One remaining icon shows that a refresh refills the
  // view instead of building another.
  EXPECT_EQ(displayed.size(), 11u);
  EXPECT_EQ(Icons().size(), 1u);
  EXPECT_EQ(ads->iconAdPrefab.get(), view);
  // Pressing only after ten refreshes matters: a refresh that added another click listener would
  // open the link and report the click more than once.
  view->Components.DownloadBtn->Press();
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], view->appURL);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], std::make_pair(AdTypes::ICON, view->appName));
}

TEST_F(PelkoAdsShowTest, IconDoesNotRefreshWhileTheTimeScaleIsZero) {
  StartAndSettle();
  ads->ShowIconAd();
  engine::Time::SetTimeScale(0.0f);
  world.RunFor(40.0);
  EXPECT_EQ(displayed.size(), 1u);
  engine::Time::SetTimeScale(1.0f);
  // Forty seconds at scale zero brought no refresh. These 12.5 seconds are enough for one but not
  // for two, so the halted time is not made up for afterwards.
  world.RunFor(12.5);
  EXPECT_EQ(displayed.size(), 2u);
}

TEST_F(PelkoAdsShowTest, PreconditionsAndMissingFilesShowNothing) {
  struct Case {
    const char* label;
    std::function<void()> arrange;
    const char* message;  // empty: nothing logged
  };
  // The first two cases fail the check before showing and share one message. In the third the
  // format still counts as ready, but its files have been deleted, and the show ends without a
  // view or a log line.
  const std::vector<Case> cases = {
      {"icon switched off", [this] { enabled.erase(AdTypes::ICON); },
       "Vantor: Icon Ad either not enabled or not ready!"},
      {"icon not ready", [this] { ads->isIconAdReady = false; },
       "Vantor: Icon Ad either not enabled or not ready!"},
      {"icon file gone from the cache",
       [this] {
         std::filesystem::remove_all(data / "5");
         std::filesystem::remove_all(data / "9");
       },
       ""},
  };
  for (const auto& c : cases) {
    StartAndSettle();
    c.arrange();
    log.Clear();
    ads->ShowIconAd();
    EXPECT_TRUE(Icons().empty()) << c.label;
    EXPECT_TRUE(displayed.empty()) << c.label;
    if (*c.message) {
      EXPECT_TRUE(log.Contains(c.message)) << c.label;
    } else {
      EXPECT_FALSE(log.Contains("Vantor: ")) << c.label;
    }
    // Each case needs a new manager and the full set of formats, since the first case removes ICON
    // from the shared set. The display list needs no clearing because every case expects it to
    // stay empty.
    engine::DestroyImmediate(&ads->gameObject());
    enabled = kAllFormats;
  }
}

TEST_F(PelkoAdsShowTest, InterstitialCloseFillsInRealTimeAlsoAtTimeScaleZero) {
  StartAndSettle();
  // Both rounds expect the same fills and the same unlock second, which can only hold if the view
  // counts real time and not scaled game time.
  for (float scale : {1.0f, 0.0f}) {
    engine::Time::SetTimeScale(scale);
    // After the first round's close the next creative may still be on its way, so the comma
    // expression runs one more second and asks again, only if the first answer was no.
    ASSERT_TRUE(ads->IsAdReady(AdTypes::INTERSTITIAL) || (world.RunFor(1.0), ads->IsAdReady(AdTypes::INTERSTITIAL)));
    ASSERT_TRUE(ads->ShowInterstitialAd()) << scale;
    PelkoAdsInterstitial* view = ads->interstitialAdPrefab.get();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Components.CloseBtn->interactable());
    EXPECT_EQ(displayed.back(), std::make_pair(AdTypes::INTERSTITIAL, view->appName));
    std::vector<float> fills;
    // The fill grows by a fifth per second: 0.2 after one, 0.6 after three, 1.0 after five. The
    // button must stay locked through second four and unlock at second five.
    for (int second = 1; second <= 5; ++second) {
      world.RunFor(1.0);
      fills.push_back(view->Components.CloseFill->fillAmount());
      EXPECT_EQ(view->Components.CloseBtn->interactable(), second == 5) << scale << " at " << second;
    }
    const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    ASSERT_EQ(fills.size(), expected.size());
    for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_FLOAT_EQ(fills[i], expected[i]) << scale;
    // A press before unlocking does nothing; after, it closes every interstitial and restarts the pause.
    view->Components.CloseBtn->Press();
    world.Step();
    EXPECT_TRUE(Interstitials().empty()) << scale;
    EXPECT_EQ(ads->interstitialAdImage, nullptr);
  }
}

TEST_F(PelkoAdsShowTest, InterstitialWaitsForTheMediationPauseAndRestartsItOnClose) {
  bool canShow = false;
  int resets = 0;
  Start();
  // The reset callback clears canShow as well as counting, so a close blocks the next show just as
  // a restarted pause would.
  ads->SetFullScreenPause({[&] { return canShow; }, [&] {
                             ++resets;
                             canShow = false;
                           }});
  world.RunFor(1.0);
  log.Clear();
  // The refusal comes from the pause alone: the same call succeeds below once canShow is true,
  // with no further time run.
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_TRUE(log.Contains("Vantor: Cannot show interstitial before 30 seconds !"));
  EXPECT_TRUE(Interstitials().empty());
  canShow = true;
  ASSERT_TRUE(ads->ShowInterstitialAd());
  PelkoAdsInterstitial* view = ads->interstitialAdPrefab.get();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->appName.empty());
  EXPECT_EQ(view->Components.PromoText->text, view->appName == "Game 5" ? "Five!" : "Nine!");
  view->Components.CloseBtn->Press();  // still locked
  world.Step();
  EXPECT_EQ(Interstitials().size(), 1u);
  world.RunFor(5.0);
  view->CloseInterstitial();
  world.Step();
  EXPECT_TRUE(Interstitials().empty());
  // Exactly one reset shows that the locked press did not reach the pause and that the real close
  // restarted it once.
  EXPECT_EQ(resets, 1);
}

TEST_F(PelkoAdsShowTest, TwoInterstitialsMakeTwoViewsAndOneCloseRemovesBoth) {
  StartAndSettle();
  ASSERT_TRUE(ads->ShowInterstitialAd());
  world.RunFor(1.0);  // the next creative is prepared
  ASSERT_TRUE(ads->ShowInterstitialAd());
  ASSERT_EQ(Interstitials().size(), 2u);
  // Closing the first view must also take away the second, so the close works on the whole format
  // and not just on its own object.
  Interstitials()[0]->CloseInterstitial();
  world.Step();
  EXPECT_TRUE(Interstitials().empty());
}

TEST_F(PelkoAdsShowTest, DestroyAdRemovesTheFormatsViewsAndImagesAndTheNextShowFollowsAtOnce) {
  StartAndSettle();
  ads->ShowIconAd();
  ASSERT_TRUE(ads->ShowInterstitialAd());
  ads->DestroyAd(AdTypes::ICON);
  // Removal takes effect with the next step, so the views are counted only after it.
  world.Step();
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(ads->icon, nullptr);
  EXPECT_EQ(Interstitials().size(), 1u);  // other formats stay
  ads->DestroyAd(AdTypes::INTERSTITIAL);
  world.Step();
  EXPECT_TRUE(Interstitials().empty());
  EXPECT_EQ(ads->interstitialIcon, nullptr);
  world.RunFor(1.0);
  ads->ShowIconAd();
  EXPECT_EQ(Icons().size(), 1u);
}

TEST_F(PelkoAdsShowTest, StoreLinksThatAreNotWebOrStoreAddressesAreNotOpened) {
  StartAndSettle();
  ads->ShowIconAd();
  PelkoAdsIcon* view = ads->iconAdPrefab.get();
  ASSERT_NE(view, nullptr);
  // Only the last of the four links may be opened. The click list is checked too: a rejected link
  // is not reported as a click either.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "https://play.example/app"}) {
    view->appURL = url;
    view->OpenURL();
  }
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], "https://play.example/app");
  EXPECT_EQ(clicked.size(), 1u);
}

TEST(PelkoAdsRating, ValueReadsThousandsWithOneDecimalInRange) {
  engine::World world;
  engine::Random::InitState(3);
  // The fixed seed makes the 200 draws repeatable, so a failing value comes back on the next run.
  for (int i = 0; i < 200; ++i) {
    const std::string v = PelkoLabs::PelkoAds::GetAppRatingValue();
    ASSERT_GE(v.size(), 6u) << v;
    EXPECT_EQ(v.front(), '(');
    EXPECT_EQ(v.substr(v.size() - 2), "K)");
    // For "(12.3K)" this drops the bracket in front and the two characters at the end, leaving
    // "12.3". The shortest valid text, such as "(1.0K)", has six characters, and the point sits
    // fourth from the end.
    const double value = std::stod(v.substr(1, v.size() - 3));
    EXPECT_GE(value, 1.0) << v;
    EXPECT_LE(value, 99.9) << v;
    EXPECT_EQ(v[v.size() - 4], '.') << v;
  }
}

}  // namespace
}  // namespace gc_test
