// Retry, next and back: through the loading screen or straight to the target, always behind a
// fade, and only the first press acts.
#include "kit/FadeSystem.h"
#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

// Checks how retry, next and back leave a level: which scene loads, which scene the loading screen
// is told to open, and which level number is current afterwards. Each case presses its button,
// tries further presses, and then runs the world until the fade has finished and the scene has
// changed. Two more tests cover the end of the last playable level and a level clock that must not
// run on while the scene is being left.
enum class Action { Retry, Next, Back };

struct LeaveCase {
  const char* name;
  Action action;
  bool loadingScreen;
  GameMode mode;
  int level;  // the level played (of 3 playable)
  const char* expectedScene;
  Scenes expectedNextSceneToLoad;  // when going through the loading screen
  int expectedCurrentLevel;
};

class LeaveSceneTest : public LevelControllerTest, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  void Press(Action a) {
    switch (a) {
      case Action::Retry:
        gc().LoadCurrentLevel();
        break;
      case Action::Next:
        gc().LoadNextLevel();
        break;
      case Action::Back:
        gc().LoadPreviousLevel();
        break;
    }
  }
};

TEST_P(LeaveSceneTest, LeadsToItsTargetOnceBehindAFade) {
  const LeaveCase& c = GetParam();
  // Set before the scene loads, because the controller's setup takes its playable count from these
  // settings; it makes level 3 the last.
  PelkoLabs::Tobok::Settings::TBKSettings::Instance().PlayableLevels = 3;
  configure = [&](TBK_GameController& g) {
    g.Exits.EnableLoadingScreen = c.loadingScreen;
    g.Setup.ModeType = c.mode;
    g.Setup.StartLevel = c.level;
  };
  LoadLevelScene();
  // A marker that no case expects as a target. Through the loading screen it must be replaced; on
  // a direct exit it must still be there at the end.
  gm().NextSceneToLoad = Scenes::SplashScreen;
  const int loadsBefore = world.scenes().loadsPerformed;

  Press(c.action);
  Press(c.action);
  // A different button after two equal presses shows that the lock covers all the actions;
  // otherwise back would redirect a retry or next to the main menu.
  Press(Action::Back);
  EXPECT_TRUE(gc().Exits.StartLoadNextScene);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(sound.Count("sfx:ButtonPressed"), 1) << "only the first press acts";
  ASSERT_TRUE(FadeSystem::Instance);
  EXPECT_EQ(FadeSystem::Instance->SceneName.value_or(""), c.expectedScene);
  // The load count is unchanged here and one higher after the fade, so the old scene stays until
  // the screen is covered, and three presses cause one load.
  EXPECT_EQ(world.scenes().loadsPerformed, loadsBefore) << "not before the screen is covered";

  world.RunFor(5.0);
  EXPECT_EQ(world.scenes().loadsPerformed, loadsBefore + 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, c.expectedScene);
  const Scenes expectedNext = c.loadingScreen ? c.expectedNextSceneToLoad : Scenes::SplashScreen;
  EXPECT_EQ(gm().NextSceneToLoad, expectedNext);
  EXPECT_EQ(gm().CurrentLevel, c.expectedCurrentLevel);
  // A level entered from LoadingScreen plays the game manager's CurrentLevel, while one entered
  // from GamePlay plays StartLevel. Next therefore sets this even when it skips the loading
  // screen, or the raised level number would be ignored.
  if (c.action == Action::Next) {
    EXPECT_EQ(gm().SessionStartScene, Scenes::LoadingScreen);
  }
}

// Next from level 1 makes 2 current, but from level 3 of 3 the number stays 3 and the target is
// the main menu. Survival has no next level and also goes to the main menu, while sandbox opens
// GamePlay again with its number unchanged.
INSTANTIATE_TEST_SUITE_P(
    Actions, LeaveSceneTest,
    ::testing::Values(
        LeaveCase{"RetryThroughLoading", Action::Retry, true, GameMode::LevelMode, 2, "LoadingScreen", Scenes::GamePlay,
                  2},
        LeaveCase{"RetryReloadsTheScene", Action::Retry, false, GameMode::LevelMode, 2, "GamePlay", Scenes::GamePlay,
                  2},
        LeaveCase{"NextLevel", Action::Next, true, GameMode::LevelMode, 1, "LoadingScreen", Scenes::GamePlay, 2},
        LeaveCase{"NextLevelDirect", Action::Next, false, GameMode::LevelMode, 1, "GamePlay", Scenes::GamePlay, 2},
        LeaveCase{"NextAfterTheLastLevel", Action::Next, true, GameMode::LevelMode, 3, "LoadingScreen",
                  Scenes::MainMenu, 3},
        LeaveCase{"NextAfterSurvival", Action::Next, false, GameMode::SurvivalMode, 1, "MainMenu", Scenes::MainMenu, 1},
        LeaveCase{"NextInSandbox", Action::Next, true, GameMode::SandboxMode, 1, "LoadingScreen", Scenes::GamePlay, 1},
        LeaveCase{"Back", Action::Back, true, GameMode::LevelMode, 2, "LoadingScreen", Scenes::MainMenu, 2},
        LeaveCase{"BackDirect", Action::Back, false, GameMode::LevelMode, 2, "MainMenu", Scenes::MainMenu, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelControllerTest, WinningTheLastPlayableLevelShowsGameComplete) {
  PelkoLabs::Tobok::Settings::TBKSettings::Instance().PlayableLevels = 3;
  // Level 3 equals the playable count, so the win shows the game-complete panel in place of the
  // level-complete one.
  configure = [](TBK_GameController& g) { g.Setup.StartLevel = 3; };
  LoadLevelScene();
  EXPECT_EQ(gc().Setup.PlayableLevels, 3);
  gm().ObjectiveComplete();
  Play(1.2);
  EXPECT_TRUE(gc().Interface.GameComplete->activeSelf());
  EXPECT_FALSE(gc().Interface.LevelComplete->activeSelf());
}

TEST_F(LevelControllerTest, LeavingStopsTheLevelClock) {
  configure = [](TBK_GameController& g) {
    g.Modes.Levels[0].EnableTimer = true;
    g.Modes.Levels[0].Seconds = 3;
  };
  LoadLevelScene();
  gc().LoadPreviousLevel();
  // The first of the 3 seconds is counted at once, so a clock left running would reach zero after
  // about 2 seconds and report a loss within this wait.
  Play(2.5);  // the clock would run out before the fade covers the screen
  EXPECT_EQ(gm().CurrentGameState, GameState::None);
  EXPECT_EQ(sound.Count("sfx:LevelFailed"), 0);
}

}  // namespace
}  // namespace level_test
