// Scene fades through the authored faders: the switch happens while the screen is covered.
#include "kit/FadeSystem.h"

#include <gtest/gtest.h>

#include "content/kit/Faders.h"
#include "engine/ui/Image.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/shared/SharedUtils.h"
#include "kit/settings/TBKSettings.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using PelkoLabs::Shared::Orientation;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Controllers::FadeSystem;
using PelkoLabs::Tobok::Controllers::GameManager;

namespace {

// Runs fades in a simulated world and watches them through two signs: the alpha of the fader's
// overlay tells how far the screen is covered, and a marker object tells whether the new scene has
// been loaded.
class FadeSystemTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    // The fader templates must be registered before the first FadeSystem is created, because it
    // builds its fader from them.
    content::RegisterFaders();
    SceneManager::Register("FadeTarget", [] { GameObject::Create("target-object"); });
  }
  // Asking for the game manager first is what brings the fade system into being; its instance is
  // dereferenced without a check.
  FadeSystem& Fades() {
    GameManager::Instance();
    return *FadeSystem::Instance;
  }
  float OverlayAlpha() {
    for (Image* img : FindObjectsOfType<Image>(true))
      if (img->gameObject().name() == "Overlay") return img->color.a;
    // The failure is recorded without ending the test, and -1 lies outside the range of an alpha.
    ADD_FAILURE() << "no overlay";
    return -1;
  }
  gc_test_support::TempDataDir dataDir;
};

TEST_F(FadeSystemTest, SceneSwitchesWhileTheScreenIsCovered) {
  FadeSystem& fades = Fades();
  // Starts at an impossible alpha, so the test also fails if the scene event never fires.
  float alphaAtSwitch = -1;
  // The handler writes to a local variable by reference, so it is removed below before that
  // variable goes out of scope.
  auto token = SceneManager::sceneLoaded().Add([&](Scene, LoadSceneMode) { alphaAtSwitch = OverlayAlpha(); });
  fades.LoadScene(std::string("FadeTarget"));
  // Partway through the fade-out the overlay is neither clear nor opaque, and the old scene must
  // still be in place.
  world.RunFor(0.2);
  EXPECT_GT(OverlayAlpha(), 0.0f);
  EXPECT_LT(OverlayAlpha(), 1.0f);
  EXPECT_EQ(GameObject::Find("target-object"), nullptr) << "not before the screen is covered";
  world.RunFor(5.0);
  SceneManager::sceneLoaded().Remove(token);
  EXPECT_NE(GameObject::Find("target-object"), nullptr);
  EXPECT_FLOAT_EQ(alphaAtSwitch, 1.0f);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f) << "faded back in";
  // The finished fade must leave no callback or scene name behind, or the next fade could act on
  // them.
  EXPECT_TRUE(fades.OnSceneLoaded.empty());
  EXPECT_FALSE(fades.SceneName.has_value());
}

TEST_F(FadeSystemTest, WithoutASceneNameItFadesOutAndInOnly) {
  FadeSystem& fades = Fades();
  const int loadsBefore = world.scenes().loadsPerformed;
  float peak = 0.0f;
  fades.LoadScene(std::nullopt);
  // The alpha is sampled after every step, because the fully covered moment could fall between two
  // widely spaced readings.
  for (int i = 0; i < 300; ++i) {
    world.Step();
    peak = std::max(peak, OverlayAlpha());
  }
  EXPECT_FLOAT_EQ(peak, 1.0f);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
  EXPECT_EQ(world.scenes().loadsPerformed, loadsBefore);
}

TEST_F(FadeSystemTest, HeldBackgroundLoadIsReleasedAtTheEndOfTheFadeOut) {
  FadeSystem& fades = Fades();
  auto op = SceneManager::LoadSceneAsync("FadeTarget");
  // The load is held back, and a full second later it is still not done, so its completion further
  // down can only come from the fade releasing it.
  op->allowSceneActivation = false;
  world.RunFor(1.0);
  EXPECT_FALSE(op->isDone);
  fades.LoadSceneAsync(op);
  world.RunFor(5.0);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(GameObject::Find("target-object"), nullptr);
  EXPECT_EQ(fades.op, nullptr);
}

TEST_F(FadeSystemTest, FadesRunInRealTimeWhileTheGameIsPaused) {
  FadeSystem& fades = Fades();
  // At this scale five seconds advance game time by only 0.05 seconds, far too little for a fade
  // that is still unfinished after 0.2.
  Time::SetTimeScale(0.01f);
  fades.LoadScene(std::string("FadeTarget"));
  world.RunFor(5.0);
  EXPECT_NE(GameObject::Find("target-object"), nullptr);
}

TEST_F(FadeSystemTest, OrientationPicksTheFader) {
  GameManager::Instance();
  FadeSystem* fs = FadeSystem::Instance.get();
  ASSERT_NE(fs, nullptr);
  const bool landscape = fs->transform().Find("Fader (Landscape)(Clone)") != nullptr;
  EXPECT_TRUE(landscape) << "the committed settings are landscape";
  // The first system has to go before another is made, since a second one removes itself while an
  // instance exists.
  DestroyImmediate(&fs->gameObject());
  // The orientation is read as the component is added, so it must be set before that.
  SharedUtils::GameOrientation = Orientation::Portrait;
  auto* obj = GameObject::Create("FadeSystem");
  obj->AddComponent<FadeSystem>();
  EXPECT_NE(obj->transform().Find("Fader (Portrait)(Clone)"), nullptr);
}

// A fader template without its animator (a broken asset): scene changes still happen, unfaded.
TEST_F(FadeSystemTest, WithoutAFaderAnimatorScenesLoadWithoutAFade) {
  // The landscape template is replaced before the fade system is created, as a fader that was
  // already built would not change.
  Resources::RegisterPrefab(FadeSystem::kLandscapeFader,
                            {"Fader (Landscape)", [](GameObject& root) { root.AddComponent<Image>(); }});
  // Capturing starts ahead of the call below because the warning is logged while the fade system
  // is being created.
  LogCapture log;
  FadeSystem& fades = Fades();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "FadeSystem: the fader has no animator; scenes will load without a fade"));
  fades.LoadScene(std::string("FadeTarget"));
  world.Step();
  EXPECT_NE(GameObject::Find("target-object"), nullptr) << "loaded on the next frame";
  EXPECT_TRUE(fades.OnSceneLoaded.empty());

  SceneManager::Register("SecondTarget", [] { GameObject::Create("second-object"); });
  // The held background load takes a separate path, and without an animator there is no end of a
  // fade to release it, so the release has to happen anyway.
  auto op = SceneManager::LoadSceneAsync("SecondTarget");
  op->allowSceneActivation = false;
  world.RunFor(0.5);
  fades.LoadSceneAsync(op);
  world.RunFor(0.5);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(GameObject::Find("second-object"), nullptr);
  content::RegisterFaders();  // the real template again, for the tests after this one
}

TEST_F(FadeSystemTest, SecondFadeSystemRemovesItself) {
  Fades();
  auto* second = GameObject::Create("Second");
  // The reference turns false once its object is destroyed, which the plain pointer can't show.
  Ref<GameObject> ref = second;
  second->AddComponent<FadeSystem>();
  EXPECT_FALSE(ref);
  // The duplicate must take only itself away and leave the first system registered.
  EXPECT_NE(FadeSystem::Instance, nullptr);
}

}  // namespace
