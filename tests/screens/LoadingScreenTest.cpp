// The loading screen: the eased bar, the held load released only when the bar is nearly full and
// the load is waiting, then after DelayTime through the fade; bar and icon modes; the music.
#include <cmath>
#include <optional>

#include "content/screens/LoadingScreenScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "kit/FadeSystem.h"
#include "screens/TBK_LoadingScreen.h"
#include "tests/screens/ScreensFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Controllers::FadeSystem;
using PelkoLabs::Tobok::Controllers::LoadingTypes;
using PelkoLabs::Tobok::Controllers::TBK_LoadingScreen;
using PelkoLabs::Tobok::Generic::Scenes;
using PelkoLabs::Tobok::Generic::SoundType;

namespace gc_screens_test {
namespace {

class LoadingScreenTest : public ScreensTest {
 protected:
  // Opens the loading screen towards `target`; the screen's first frame has not run yet.
  TBK_LoadingScreen& Open(Scenes target, double loadSeconds, LoadingTypes type = LoadingTypes::Bar) {
    world.scenes().simulatedLoadSeconds = loadSeconds;
    GameManager::Instance().NextSceneToLoad = target;
    SceneManager::LoadScene(content::screens::kLoadingScreenScene);
    world.Step();
    auto* screen = FindObjectOfType<TBK_LoadingScreen>();
    EXPECT_NE(screen, nullptr);
    screen->LoadingType = type;
    return *screen;
  }
  static std::string ActiveScene() { return SceneManager::GetActiveScene().name; }
  static float Fill(const TBK_LoadingScreen& s) { return s.LoadingBarFill->fillAmount(); }
};

TEST_F(LoadingScreenTest, FastLoadStillFillsTheBarFromZeroWithTheEasing) {
  TBK_LoadingScreen& screen = Open(Scenes::MainMenu, 0.05);
  world.Step();  // the screen's first frame, which also runs its first update
  const double start = world.time().time - 1.0 / 60;
  ASSERT_TRUE(screen.Async);
  EXPECT_FALSE(screen.Async->allowSceneActivation);
  world.RunFor(0.2);
  EXPECT_FLOAT_EQ(screen.Async->progress, 0.9f) << "the load is done and held";
  EXPECT_FLOAT_EQ(Fill(screen), 0.0f) << "the smoothed progress starts below zero";

  // The smoothed progress closes the gap to the load by the frame time each frame (a one-second time
  // constant from -1), so the bar reaches 0.8 after about ln(1.9 / 0.1) seconds.
  float last = 0.0f;
  std::optional<double> at80, at98;
  while (!screen.LevelLoadComplete && world.time().time < 10.0) {
    world.Step();
    EXPECT_GE(Fill(screen), last) << "the bar never goes back";
    last = Fill(screen);
    if (!at80 && last >= 0.8f) at80 = world.time().time - start;
    if (!at98 && last >= 0.98f) at98 = world.time().time - start;
  }
  ASSERT_TRUE(at80 && at98);
  EXPECT_NEAR(*at80, std::log(19.0), 0.1);
  // From 0.8 the bar eases to full at five times the frame time: 0.2 -> 0.02 left in ln(10) / 5 s.
  EXPECT_NEAR(*at98 - *at80, std::log(10.0) / 5.0, 0.06);
  EXPECT_TRUE(screen.LevelLoadComplete);
  EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

struct HoldCase {
  const char* name;
  double loadSeconds;
};

class LoadingHold : public LoadingScreenTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(LoadingHold, TargetAppearsOnlyAfterBarAndLoadAreNearlyDoneAndTheDelay) {
  TBK_LoadingScreen& screen = Open(Scenes::MainMenu, GetParam().loadSeconds);
  ASSERT_TRUE(world.RunUntil([&] { return screen.LevelLoadComplete; }, 30.0));
  const double released = world.time().time;
  EXPECT_GE(Fill(screen), 0.98f);
  EXPECT_GE(screen.Async->progress, 0.9f);
  EXPECT_GE(released, GetParam().loadSeconds) << "not before the load is waiting";

  // DelayTime of game time, still on the loading screen with the load held.
  world.RunFor(screen.DelayTime - 0.1);
  EXPECT_EQ(ActiveScene(), "LoadingScreen");
  EXPECT_FALSE(screen.Async->allowSceneActivation);
  FadeSystem* fades = FadeSystem::Instance.get();
  ASSERT_NE(fades, nullptr);
  EXPECT_FALSE(fades->op);
  world.RunFor(0.2);
  auto held = fades->op;
  EXPECT_EQ(held, screen.Async) << "the load is handed to the fade";
  EXPECT_EQ(ActiveScene(), "LoadingScreen") << "activation waits for the fade-out";

  ASSERT_TRUE(world.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 5.0));
  EXPECT_TRUE(held->isDone);
  EXPECT_EQ(FindObjectOfType<TBK_LoadingScreen>(true), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadingHold,
                         ::testing::Values(HoldCase{"BarIsTheLimit", 0.05}, HoldCase{"LoadIsTheLimit", 8.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
  LoadingTypes type;
  bool barShown;
};

class LoadingMode : public LoadingScreenTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LoadingMode, ShowsBarOrIconAndReleasesTheSameWay) {
  TBK_LoadingScreen& screen = Open(Scenes::MainMenu, 0.5, GetParam().type);
  world.Step();
  EXPECT_EQ(screen.LoadingBar->activeSelf(), GetParam().barShown);
  EXPECT_EQ(screen.LoadingIcon->activeSelf(), !GetParam().barShown);
  ASSERT_TRUE(world.RunUntil([&] { return screen.LevelLoadComplete; }, 10.0));
  EXPECT_GE(Fill(screen), 0.98f) << "the hidden fill advances too";
  EXPECT_TRUE(world.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 10.0));
}

INSTANTIATE_TEST_SUITE_P(Modes, LoadingMode,
                         ::testing::Values(ModeCase{LoadingTypes::Bar, true}, ModeCase{LoadingTypes::Icon, false}));

struct MusicCase {
  Scenes target;
  const char* music;
};

class LoadingMusic : public LoadingScreenTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(LoadingMusic, OnlyTheWayToGameplayCrossFadesToTheGameplayMusic) {
  Sound().PlayMusicLoop(SoundType::MenusMusic);
  TBK_LoadingScreen& screen = Open(GetParam().target, 0.5);
  ASSERT_TRUE(world.RunUntil([&] { return screen.LevelLoadComplete; }, 10.0));
  world.RunFor(screen.DelayTime - 0.1);
  EXPECT_EQ(ClipName(Music()), "MenusMusic");
  const std::string target = PelkoLabs::Tobok::Generic::ToString(GetParam().target);
  ASSERT_TRUE(world.RunUntil([&] { return ActiveScene() == target; }, 5.0));
  world.RunFor(3.0);
  EXPECT_EQ(ClipName(Music()), GetParam().music);
  EXPECT_TRUE(Music().isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Targets, LoadingMusic,
                         ::testing::Values(MusicCase{Scenes::GamePlay, "GamePlayMusic"},
                                           MusicCase{Scenes::LevelSelection, "MenusMusic"}));

TEST_F(LoadingScreenTest, TheLoadingScreenAsItsOwnTargetLeadsToTheMainMenu) {
  LogCapture log;
  Open(Scenes::LoadingScreen, 0.1);
  EXPECT_TRUE(world.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 15.0));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load 'LoadingScreen' from the loading screen"));
  EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::MainMenu);
}

}  // namespace
}  // namespace gc_screens_test
