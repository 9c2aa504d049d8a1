// House ads across scene changes: views live in the scene they were shown in, the manager lives on.
#include <functional>

#include "engine/core/SceneManager.h"
#include "tests/crosspromo/PelkoAdsShowFixture.h"

namespace gc_test {
namespace {

// Runs the show tests across two registered scenes that build nothing, so a view found after a
// load was either shown by the test or wrongly carried over.
class PelkoAdsSceneChangeTest : public PelkoAdsShowTest {
 protected:
  void SetUp() override {
    PelkoAdsShowTest::SetUp();
    for (const char* name : {"MainMenu", "GamePlay"}) engine::SceneManager::Register(name, [] {});
  }

  // The manager on the run-wide object, as the mediation layer keeps it.
  void StartOnTheRunWideObject() {
    StartAndSettle();
    // Without this the manager would be destroyed with the first scene change, along with its
    // readiness and lists.
    engine::DontDestroyOnLoad(&ads->gameObject());
  }

  void LoadScene(const char* name) {
    engine::SceneManager::LoadScene(name);
    // Frames pass before the checks, so neither the load nor the removal of old objects has to
    // happen within the call.
    world.Step();
    world.Step();
  }
};

// One row per way of showing an ad. Both native rows share a type, so readiness and destruction go
// through the same path for them.
struct ViewFormat {
  const char* label;
  AdTypes type;
  std::function<void(PelkoAds&)> show;
  std::function<std::size_t()> views;
};

template <class View>
std::size_t Count() {
  return engine::FindObjectsOfType<View>(true).size();
}

const std::vector<ViewFormat>& Formats() {
  static const std::vector<ViewFormat> formats = {
      {"icon", AdTypes::ICON, [](PelkoAds& a) { a.ShowIconAd(); }, Count<PelkoAdsIcon>},
      {"banner", AdTypes::BANNER, [](PelkoAds& a) { a.ShowBannerAd(); }, Count<PelkoAdsBanner>},
      {"interstitial", AdTypes::INTERSTITIAL, [](PelkoAds& a) { a.ShowInterstitialAd(); }, Count<PelkoAdsInterstitial>},
      {"native", AdTypes::NATIVE, [](PelkoAds& a) { a.ShowNativeAd(); }, Count<PelkoAdsNative>},
      {"positioned native", AdTypes::NATIVE, [](PelkoAds& a) { a.ShowNativeAdWithPosition(10.0f, 20.0f); },
       Count<PelkoAdsNative>},
  };
  return formats;
}

TEST_F(PelkoAdsSceneChangeTest, EveryFormatGoesWithItsSceneAndIsShownAndDestroyedAgainInTheNext) {
  StartOnTheRunWideObject();
  for (const ViewFormat& f : Formats()) {
    f.show(*ads);
    ASSERT_EQ(f.views(), 1u) << f.label;
    // Taken after the show, so a later rise can only come from a display report made without a new
    // call.
    const std::size_t displays = displayed.size();
    LoadScene("GamePlay");
    EXPECT_EQ(f.views(), 0u) << f.label << ": the view went with its scene";
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsAdReady(f.type)) << f.label << ": the manager and its readiness live on";
    // Nothing left behind: the icon's refresh died with its view.
    world.RunFor(15.0);
    EXPECT_EQ(displayed.size(), displays) << f.label;
    f.show(*ads);
    EXPECT_EQ(f.views(), 1u) << f.label << ": shown anew in the new scene";
    ads->DestroyAd(f.type);
    // The view is looked for after a frame, as destruction need not take effect within the call.
    world.Step();
    EXPECT_EQ(f.views(), 0u) << f.label;
    // Leaves GamePlay, so that the next format's load is again a change of scene.
    LoadScene("MainMenu");
  }
}

TEST_F(PelkoAdsSceneChangeTest, DestroyingAfterTheSceneHasGoneFindsNothingAndTheNextShowWorks) {
  StartOnTheRunWideObject();
  ads->ShowIconAd();
  ads->ShowBannerAd();
  LoadScene("GamePlay");
  // Covers views that went with the scene as well as two formats that were never shown.
  for (AdTypes t : {AdTypes::ICON, AdTypes::BANNER, AdTypes::INTERSTITIAL, AdTypes::NATIVE}) ads->DestroyAd(t);
  world.Step();
  // The manager must not keep pointers to views the scene took with it.
  EXPECT_EQ(ads->icon, nullptr);
  EXPECT_EQ(ads->bannerIcon, nullptr);
  ads->ShowBannerAd();
  EXPECT_EQ(Count<PelkoAdsBanner>(), 1u);
  // The template outlives the scene's views, which lets the banner be built again.
  EXPECT_NE(ads->bannerAdPrefab.get(), nullptr);
}

}  // namespace
}  // namespace gc_test
