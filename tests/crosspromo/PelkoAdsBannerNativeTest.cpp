// The banner and native house ads: shown, shown again, clicked, closed and destroyed.
#include <functional>
#include <memory>

#include "tests/crosspromo/PelkoAdsShowFixture.h"

namespace gc_test {
namespace {

// What a test needs to know of one of the two formats.
struct CardFormat {
  const char* label;
  AdTypes type;
  std::function<bool(PelkoAds&)> show;  // true when the manager reports (or logs nothing against) a show
  std::function<engine::Component*(PelkoAds&)> live;
  std::function<std::shared_ptr<engine::Texture>(PelkoAds&)> picture;  // the format's icon
  // Takes the first view found, so a view must exist when this is called.
  std::function<engine::Button*()> download;                           // of the one view on screen
  std::function<std::size_t()> views;
};

template <class View>
std::vector<View*> All() {
  return engine::FindObjectsOfType<View>(true);
}

// Built on the first call and shared by the tests. The entries keep no ad system: it is passed in,
// and views are looked up at call time, so one table serves each system a test creates. The
// banner's show has no result to pass on and returns true even when nothing appears.
const std::vector<CardFormat>& Cards() {
  static const std::vector<CardFormat> cards = {
      {"banner", AdTypes::BANNER,
       [](PelkoAds& a) {
         a.ShowBannerAd();
         return true;
       },
       [](PelkoAds& a) -> engine::Component* { return a.bannerAdPrefab.get(); },
       [](PelkoAds& a) { return a.bannerIcon; },
       [] { return All<PelkoAdsBanner>()[0]->Components.DownloadBtn.get(); }, [] { return All<PelkoAdsBanner>().size(); }},
      {"native", AdTypes::NATIVE, [](PelkoAds& a) { return a.ShowNativeAd(); },
       [](PelkoAds& a) -> engine::Component* { return a.nativeAdPrefab.get(); },
       [](PelkoAds& a) { return a.nativeIcon; },
       [] { return All<PelkoAdsNative>()[0]->Components.DownloadBtn.get(); }, [] { return All<PelkoAdsNative>().size(); }},
  };
  return cards;
}

class PelkoAdsCardTest : public PelkoAdsShowTest {};

// Each format is shown twice on one ad system with a second of world time between, then clicked
// once. The view must survive the second show while its picture is exchanged.
TEST_F(PelkoAdsCardTest, ShownAgainReusesOneViewReplacesItsPictureAndOpensTheLinkOncePerClick) {
  for (const CardFormat& f : Cards()) {
    StartAndSettle();
    // Emptied for each format, so the counts of two shows and one click below belong to this
    // format alone. Opened() is not emptied and adds up over the loop.
    displayed.clear();
    clicked.clear();
    ASSERT_TRUE(ads->IsAdReady(f.type)) << f.label;
    ASSERT_TRUE(f.show(*ads)) << f.label;
    engine::Component* first = f.live(*ads);
    ASSERT_NE(first, nullptr) << f.label;
    // Held weakly on purpose: a shared pointer here would itself keep the texture alive, and the
    // check for its release could not succeed.
    std::weak_ptr<engine::Texture> firstPicture = f.picture(*ads);
    world.RunFor(1.0);  // the next creative is prepared
    ASSERT_TRUE(ads->IsAdReady(f.type)) << f.label;
    ASSERT_TRUE(f.show(*ads)) << f.label;
    EXPECT_EQ(f.views(), 1u) << f.label;
    EXPECT_EQ(f.live(*ads), first) << f.label;
    // The first show's picture is disposed: nobody holds it any more.
    EXPECT_TRUE(firstPicture.expired()) << f.label;
    ASSERT_EQ(displayed.size(), 2u) << f.label;
    EXPECT_EQ(displayed[1].first, f.type) << f.label;

    f.download()->Press();
    ASSERT_EQ(clicked.size(), 1u) << f.label;
    // The click has to name the game of the second show; a view reused with its old data would
    // report the first one.
    EXPECT_EQ(clicked[0], displayed[1]) << f.label;
    ASSERT_FALSE(Opened().empty()) << f.label;
    EXPECT_EQ(Opened().back(), clicked[0].second == "Game 5" ? "market://details?id=5" : "market://details?id=9")
        << f.label;
    // The view is destroyed along with the ad system, because the next round expects exactly one
    // view and a download button found by taking the first.
    engine::DestroyImmediate(&ads->gameObject());
    engine::DestroyImmediate(&first->gameObject());
  }
  // With two formats this must be 2. A click that opened its link twice would pass the checks
  // inside the loop, which look only at the last link, and fail here.
  EXPECT_EQ(Opened().size(), Cards().size());
}

TEST_F(PelkoAdsCardTest, BannerShowsTheGamesIconLinePromoAndRatingAndItsCloseRemovesOnlyItself) {
  StartAndSettle();
  // The icon ad is only a bystander: it must still be there after the banner has been closed.
  ads->ShowIconAd();
  ads->ShowBannerAd();
  ASSERT_EQ(All<PelkoAdsBanner>().size(), 1u);
  PelkoAdsBanner* banner = All<PelkoAdsBanner>()[0];
  const auto& c = banner->Components;
  // Either promoted game can come up, so the expected texts follow the game the banner names.
  const bool five = banner->appName == "Game 5";
  EXPECT_EQ(c.Name->text, banner->appName);
  EXPECT_EQ(c.PromoText->text, five ? "Five!" : "Nine!");
  EXPECT_EQ(c.Icon->texture, ads->bannerIcon);
  // Only Game 5 has its picture checked by width. For the other game the view and the manager just
  // have to hold the same texture, which this test allows to be null.
  if (five) {
    ASSERT_NE(c.Icon->texture, nullptr);
    EXPECT_EQ(c.Icon->texture->width, 5);
  }
  // A range for the fill and only the closing bracket of the text are checked, so the test does
  // not depend on one exact rating.
  EXPECT_GE(c.RateStarsFill->fillAmount(), 0.85f);
  EXPECT_LE(c.RateStarsFill->fillAmount(), 0.95f);
  EXPECT_EQ(c.RateStarsValue->text.back(), ')');
  EXPECT_EQ(displayed.back(), std::make_pair(AdTypes::BANNER, banner->appName));

  c.CloseBtn->Press();
  // One step lets a removal that takes effect at the end of the frame happen before the views are
  // counted.
  world.Step();
  EXPECT_TRUE(All<PelkoAdsBanner>().empty());
  EXPECT_EQ(ads->bannerAdPrefab.get(), nullptr);
  EXPECT_EQ(All<PelkoAdsIcon>().size(), 1u);  // other house ads stay
  world.RunFor(1.0);
  ads->ShowBannerAd();  // a closed banner is built anew
  EXPECT_EQ(All<PelkoAdsBanner>().size(), 1u);
}

TEST_F(PelkoAdsCardTest, NativeShowsTheGamesIconAndStillAndReportsNative) {
  StartAndSettle();
  ASSERT_TRUE(ads->ShowNativeAd());
  ASSERT_EQ(All<PelkoAdsNative>().size(), 1u);
  PelkoAdsNative* native = All<PelkoAdsNative>()[0];
  const auto& c = native->Components;
  EXPECT_EQ(native->_pelkoAds, ads);
  EXPECT_EQ(c.Name->text, native->appName);
  EXPECT_EQ(c.PromoText->text, native->appName == "Game 5" ? "Five!" : "Nine!");
  EXPECT_EQ(c.Icon->texture, ads->nativeIcon);
  // Both sides may be null here, which is why the width check below first asks for a texture.
  EXPECT_EQ(c.AdImage->texture, ads->nativeAdImage);
  if (native->appName == "Game 5" && c.AdImage->texture) {
    // The still at the project's current position: only the first still is a real picture.
    EXPECT_EQ(c.AdImage->texture->width, 51);
  }
  EXPECT_EQ(displayed.back(), std::make_pair(AdTypes::NATIVE, native->appName));
}

TEST_F(PelkoAdsCardTest, DisabledUnreadyOrUncachedFormatsShowNothing) {
  struct Case {
    const char* label;
    // Refers to an entry of the static list in Cards(), which outlives the cases.
    const CardFormat& format;
    std::function<void(PelkoAds&)> arrange;
    const char* message;  // empty: nothing logged
  };
  const CardFormat& banner = Cards()[0];
  const CardFormat& native = Cards()[1];
  // Both projects lose their folders, since the test does not know which of them the next ad
  // belongs to.
  const auto removeCache = [this](PelkoAds&) {
    std::filesystem::remove_all(data / "5");
    std::filesystem::remove_all(data / "9");
  };
  const std::vector<Case> cases = {
      {"banner switched off", banner, [this](PelkoAds&) { enabled.erase(AdTypes::BANNER); },
       "Vantor: Banner Ad either not enabled or not ready!"},
      {"banner not ready", banner, [](PelkoAds& a) { a.isBannerAdReady = false; },
       "Vantor: Banner Ad either not enabled or not ready!"},
      {"banner icon gone", banner, removeCache, ""},
      {"native switched off", native, [this](PelkoAds&) { enabled.erase(AdTypes::NATIVE); },
       "Vantor: Native Ad either not enabled or not ready!"},
      {"native not ready", native, [](PelkoAds& a) { a.isNativeAdReady = false; },
       "Vantor: Native Ad either not enabled or not ready!"},
      {"native files gone", native, removeCache, ""},
  };
  for (const auto& c : cases) {
    StartAndSettle();
    displayed.clear();
    // Runs after the start has settled, so the format was given its chance to become ready and the
    // case then takes away one condition.
    c.arrange(*ads);
    log.Clear();
    // The banner entry returns true whatever happens, so only the native result says anything; for
    // the banner the view count and the empty event list carry the check.
    EXPECT_EQ(c.format.show(*ads), c.format.type == AdTypes::BANNER) << c.label;
    EXPECT_EQ(c.format.views(), 0u) << c.label;
    EXPECT_TRUE(displayed.empty()) << c.label;
    if (*c.message) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.message)) << c.label;
    } else {
      EXPECT_FALSE(log.Contains("Vantor: ")) << c.label;
      EXPECT_TRUE(ads->IsAdReady(c.format.type)) << c.label << ": a missing file leaves the readiness alone";
    }
    engine::DestroyImmediate(&ads->gameObject());
    // Two cases erase a format from this set. Without the reset, the "not ready" cases would run
    // with the format switched off and pass for the wrong reason.
    enabled = kAllFormats;
  }
}

TEST_F(PelkoAdsCardTest, DestroyAdRemovesOnlyItsFormatAndLeavesItReady) {
  StartAndSettle();
  ads->ShowBannerAd();
  ASSERT_TRUE(ads->ShowNativeAd());
  // Gives both formats time to prepare their next creative, so the readiness checked after
  // DestroyAd belongs to an ad not yet shown.
  world.RunFor(1.0);
  ads->DestroyAd(AdTypes::BANNER);
  world.Step();
  EXPECT_TRUE(All<PelkoAdsBanner>().empty());
  EXPECT_EQ(ads->bannerIcon, nullptr);
  EXPECT_EQ(All<PelkoAdsNative>().size(), 1u);
  EXPECT_TRUE(ads->isBannerAdReady);
  ads->DestroyAd(AdTypes::NATIVE);
  world.Step();
  EXPECT_TRUE(All<PelkoAdsNative>().empty());
  EXPECT_EQ(ads->nativeIcon, nullptr);
  EXPECT_EQ(ads->nativeAdImage, nullptr);
  // No waiting before this show: the ad prepared earlier must still be usable after its
  // predecessor was destroyed.
  EXPECT_TRUE(ads->ShowNativeAd());
  EXPECT_EQ(All<PelkoAdsNative>().size(), 1u);
}

}  // namespace
}  // namespace gc_test
