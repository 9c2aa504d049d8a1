// Survival mode (one level, ends when its clock runs out) and sandbox mode (a day clock and a
// rotation of tasks, ended by the day's completion).
#include "engine/core/Random.h"
#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

// Sandbox tests choose their options through sequence and briefing, which have to be set before
// LoadLevelScene.
class SandboxTest : public LevelControllerTest {
 protected:
  void SetUp() override {
    LevelControllerTest::SetUp();
    // Captures this rather than the values, so both options are read when the scene is built, not
    // when SetUp runs.
    configure = [this](TBK_GameController& g) {
      g.Setup.ModeType = GameMode::SandboxMode;
      g.Modes.SandboxLevel.TaskSequence = sequence;
      g.Modes.EnableSandboxBriefing = briefing;
    };
  }
  // Returns the number of the active task object, counted from 1 like currentSandboxLevel, or 0
  // when none is active. A second active task fails the test: with tasks 1 and 3 on, the check at
  // index 2 finds shown already at 1.
  int ShownTask() {
    int shown = 0;
    for (std::size_t i = 0; i < gc().Modes.SandboxLevel.TaskData.size(); ++i)
      if (gc().Modes.SandboxLevel.TaskData[i].TaskObject->activeSelf()) {
        EXPECT_EQ(shown, 0) << "one task at a time";
        shown = static_cast<int>(i) + 1;
      }
    return shown;
  }
  Sequences sequence = Sequences::Sequential;
  bool briefing = false;
};

TEST_F(SandboxTest, SequentialTasksCycleAcrossCompletionsAndSceneLoads) {
  LoadLevelScene();
  std::vector<int> order{gc().Modes.currentSandboxLevel};
  EXPECT_EQ(ShownTask(), 1);
  gm().TaskComplete();
  order.push_back(gc().Modes.currentSandboxLevel);
  EXPECT_EQ(ShownTask(), 2);
  // Loading also moves on by one task: the scene left at task 2 comes back at 3, and the next
  // completion wraps to 1.
  LoadLevelScene();  // the game manager carries the task into the new scene
  order.push_back(gc().Modes.currentSandboxLevel);
  gm().TaskComplete();
  order.push_back(gc().Modes.currentSandboxLevel);
  EXPECT_EQ(ShownTask(), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(SandboxTest, RandomTasksStayInRangeAndMayRepeat) {
  sequence = Sequences::Random;
  // A fixed seed, set before the load so that it covers the first task too, makes the run
  // repeatable.
  engine::Random::InitState(7);
  LoadLevelScene();
  bool repeated = false;
  int previous = gc().Modes.currentSandboxLevel;
  for (int i = 0; i < 30; ++i) {
    gm().TaskComplete();
    const int now = gc().Modes.currentSandboxLevel;
    ASSERT_GE(now, 1);
    ASSERT_LE(now, 3);
    EXPECT_EQ(ShownTask(), now);
    // Compares with the task just before, so only back-to-back repeats count. With three equally
    // likely tasks, 30 draws without one would have a chance of about 5 in a million.
    repeated |= now == previous;
    previous = now;
  }
  EXPECT_TRUE(repeated);
}

TEST_F(SandboxTest, TheBriefShowsEachTaskAndPauses) {
  briefing = true;
  LoadLevelScene();
  EXPECT_EQ(gc().Interface.BriefingText->text, "Task 1");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
  // Hidden first, so that the brief being active at the end can only come from the new task.
  gc().HideLevelBrief();
  gm().TaskComplete();
  EXPECT_EQ(gc().Interface.BriefingText->text, "Task 2");
  EXPECT_TRUE(gc().Interface.LevelBrief->activeSelf());
}

TEST_F(SandboxTest, TheDayClockAdvancesSixMinutesPerSecondInAFourMinuteDay) {
  LoadLevelScene();
  // A day of 86400 seconds played in 240 gives 360, which is six clock minutes for each second.
  EXPECT_DOUBLE_EQ(gc().Modes.SandboxLevel.secondsPerSecond, 360.0);
  EXPECT_TRUE(gc().Interface.GameTimer->activeSelf());
  EXPECT_EQ(gc().Interface.TimerText->text, "00:06") << "the first tick runs at once";
  // The tick at load plus nine more make 10 ticks, or 60 minutes. The half second keeps the check
  // away from a tick's edge.
  Play(9.5);
  EXPECT_EQ(gc().Modes.SandboxLevel.GameTime, "01:00");
  Play(50.0);  // 60 ticks in all
  EXPECT_EQ(gc().Interface.TimerText->text, "06:00");
  EXPECT_DOUBLE_EQ(gc().Modes.SandboxLevel.hours, 6.0);
  // Now 300 ticks of six minutes, or 30 hours: the clock shows 06:00 while days counts on to 1.25.
  Play(240.0);  // past midnight the hours wrap
  EXPECT_EQ(gc().Modes.SandboxLevel.GameTime, "06:00");
  EXPECT_DOUBLE_EQ(gc().Modes.SandboxLevel.days, 1.25);
  EXPECT_EQ(gm().CurrentGameState, GameState::None) << "the clock never ends the day by itself";
}

TEST_F(SandboxTest, TheCharacterStartsAtTheSandboxSpawnPoint) {
  LoadLevelScene();
  EXPECT_EQ(gc().Setup.MainPlayer->transform().position(), (engine::Vector3{0, 0, -9}));
}

TEST_F(SandboxTest, CompletingTheDayShowsLevelCompleteAndPauses) {
  LoadLevelScene();
  gm().ObjectiveComplete();  // objectives do not end a sandbox day
  EXPECT_EQ(sound.Count("sfx:LevelComplete"), 0);
  gm().DayComplete();
  // The repeat must only log a warning; the sound count below stays at one.
  gm().DayComplete();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Day Complete is being called multiple times !"));
  EXPECT_EQ(sound.Count("sfx:LevelComplete"), 1);
  // Copied before time is played, as a running clock would move on six minutes with every game
  // second.
  const std::string clock = gc().Modes.SandboxLevel.GameTime;
  Play(4.0);
  EXPECT_EQ(gc().Modes.SandboxLevel.GameTime, clock) << "the day clock stops with the outcome";
  EXPECT_TRUE(gc().Interface.LevelComplete->activeSelf());
  EXPECT_FALSE(gc().Interface.GameComplete->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
}

TEST_F(LevelControllerTest, SurvivalEndsWithItsLevelsRewardsWhenItsClockRunsOut) {
  configure = [](TBK_GameController& g) {
    g.Setup.ModeType = GameMode::SurvivalMode;
    g.Modes.SurvivalLevel.EnableTimer = true;
    g.Modes.SurvivalLevel.Seconds = 10;
    g.Modes.SurvivalLevel.EnableRewards = true;
    g.Modes.SurvivalLevel.LevelRewards = {{CurrencyTypes::Coins, {{{0, 0}, 750}}}};
  };
  LoadLevelScene();
  // Read as a base value, so the check does not depend on the balance the save data starts with.
  const int coinsBefore = SaveData::Instance->Coins;
  EXPECT_FALSE(gc().Results.EnableReason);
  EXPECT_FALSE(gc().Interface.ObjectiveText->transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(engine::GameObject::Find("LevelObject1"), nullptr);
  EXPECT_TRUE(gc().Modes.SurvivalLevel.LevelObject->activeSelf());
  EXPECT_EQ(gc().Setup.MainPlayer->transform().position(), (engine::Vector3{0, 0, 9}));

  // Half a second past the 10-second limit. The clock running out counts as completing the
  // objective, so Objectives drops to 0 and the state does not turn into a loss.
  Play(10.5);
  EXPECT_EQ(gm().Objectives, 0);
  EXPECT_EQ(gm().CurrentGameState, GameState::None) << "surviving is not a loss";
  // The coins are already paid here, before the wait that brings up the result panels.
  EXPECT_EQ(SaveData::Instance->Coins, coinsBefore + 750);
  EXPECT_EQ(sound.Count("sfx:LevelComplete"), 1);
  Play(3.0);
  EXPECT_TRUE(gc().Interface.LevelComplete->activeSelf());
  EXPECT_FALSE(gc().Interface.GameComplete->activeSelf());
  EXPECT_TRUE(gc().Interface.RewardsPanel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
}

TEST_F(LevelControllerTest, SurvivalWithoutRewardsSaysSo) {
  configure = [](TBK_GameController& g) {
    g.Setup.ModeType = GameMode::SurvivalMode;
    // Rewards are switched on while LevelRewards stays empty, which is the case that must be
    // logged.
    g.Modes.SurvivalLevel.EnableRewards = true;
  };
  LoadLevelScene();
  // Ends the level directly, without a timer; the error is expected at once, with no time played.
  gm().ObjectiveComplete();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "No rewards have been defined in the inspector for Survival Level !"));
}

}  // namespace
}  // namespace level_test
