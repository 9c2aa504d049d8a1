// The level countdown: display, the red last fifteen seconds with a beep each, the pause it
// respects, the loss when it runs out with objectives open, and how each mode's day ends on it.
#include <limits>

#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

// Steps a level through simulated time and compares its clock, text, colour, sounds and outcome.
// Timer settings go into the fixture's configure hook, which has to be set before LoadLevelScene
// because the countdown already ticks once while the level starts. LevelTimerTest looks at single
// behaviours of the first level's timer, while LevelClockTest runs one loop over a table of
// ClockCase rows for level and survival days. Both read the result from the controller's Progress
// and Interface and from the recorded sound calls.
const engine::Color kRed{1, 0, 0, 1};

class LevelTimerTest : public LevelControllerTest {
 protected:
  void WithTimer(int minutes, int seconds) {
    // Captures by value, since the hook runs inside LoadLevelScene, after WithTimer has returned
    // and its parameters are gone.
    configure = [=](TBK_GameController& g) {
      g.Modes.Levels[0].EnableTimer = true;
      g.Modes.Levels[0].Minutes = minutes;
      g.Modes.Levels[0].Seconds = seconds;
    };
  }
  bool TimerIsRed() { return gc().Interface.TimerText->color == kRed; }
};

TEST_F(LevelTimerTest, CountsDownOncePerSecondFromTheFirstFrame) {
  WithTimer(1, 30);
  LoadLevelScene();
  EXPECT_TRUE(gc().Interface.GameTimer->activeSelf());
  // The first tick runs as the level starts.
  EXPECT_EQ(gc().Progress.LevelTime, 89);
  // 1:30 is 90 seconds; the tick at the start leaves 89, which is one minute and 29 seconds.
  EXPECT_EQ(gc().Interface.TimerText->text, "01:29");
  Play(10.0);
  EXPECT_EQ(gc().Progress.LevelTime, 79);
  EXPECT_EQ(gc().Progress.currentTime, "01:19");
  EXPECT_FALSE(TimerIsRed());
}

TEST_F(LevelTimerTest, TurnsRedAtFifteenSecondsAndBeepsEachSecondDownToOne) {
  WithTimer(0, 20);
  LoadLevelScene();
  struct Seen {
    int left;
    bool red;
    int beeps;
  };
  std::vector<Seen> seen;
  int lastLeft = gc().Progress.LevelTime;
  seen.push_back({lastLeft, TimerIsRed(), sound.Count("sfx:CountDown")});
  while (gc().Progress.LevelTime > 0 && seen.size() < 40) {
    world.Step();
    // A row is added only when the clock changes, so the many frames within one second leave a
    // single entry.
    if (gc().Progress.LevelTime != lastLeft) {
      lastLeft = gc().Progress.LevelTime;
      seen.push_back({lastLeft, TimerIsRed(), sound.Count("sfx:CountDown")});
    }
  }
  ASSERT_EQ(seen.size(), 20u);  // 19 down to 0
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.left);
    EXPECT_EQ(s.red, s.left <= 15);
    // No beep down to 16, then one for each second: 16 - 15 = 1 at fifteen and 16 - 1 = 15 at one.
    // The max keeps the count at 15 for zero, because reaching zero adds no beep.
    EXPECT_EQ(s.beeps, s.left >= 16 ? 0 : 16 - std::max(s.left, 1));
  }
  EXPECT_EQ(sound.Count("sfx:CountDown"), 15);
}

TEST_F(LevelTimerTest, DoesNotCountWhileThePauseMenuIsOpen) {
  WithTimer(0, 30);
  LoadLevelScene();
  const int left = gc().Progress.LevelTime;
  gc().PauseGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
  EXPECT_TRUE(gc().Interface.PauseScreen->activeSelf());
  EXPECT_EQ(sound.Count("pause-music"), 1);
  world.RunFor(20.0);  // 5 s of game time at the pause scale
  // Slowed time alone would still have taken about five seconds off the clock, so an unchanged
  // value shows that the paused state itself holds the countdown.
  EXPECT_EQ(gc().Progress.LevelTime, left);
  gc().ResumeGame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(gm().CurrentGameState, GameState::GameResumed);
  EXPECT_FALSE(gc().Interface.PauseScreen->activeSelf());
  EXPECT_EQ(sound.Count("resume-music"), 1);
  Play(3.0);
  EXPECT_LT(gc().Progress.LevelTime, left);
}

TEST_F(LevelTimerTest, RunningOutWithTheObjectiveOpenLosesWithReasonZero) {
  WithTimer(0, 5);
  LoadLevelScene();
  // A clock of 5 reaches 0 after four seconds; the two seconds left over check that it stays at 0.
  Play(6.0);
  EXPECT_EQ(gm().CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(gc().Progress.LevelTime, 0);
  EXPECT_TRUE(gc().Interface.ReasonPanel->activeSelf());
  EXPECT_EQ(gc().Interface.ReasonText->text, "Time is up!");
  // The failure sound is the last call, so the music was stopped before it.
  EXPECT_EQ(sound.calls.back(), "sfx:LevelFailed");
  EXPECT_EQ(sound.Count("stop-music"), 1);
  // The reason panel comes up first; the failed screen and the pause scale are checked after this
  // further wait.
  Play(2.5);
  EXPECT_TRUE(gc().Interface.LevelFailed->activeSelf());
  EXPECT_FALSE(gc().Interface.RewardsPanel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
  EXPECT_EQ(SaveData::Instance->Level, 1) << "a loss unlocks nothing";
}

TEST_F(LevelTimerTest, AnOutOfRangeReasonIsReported) {
  WithTimer(0, 30);
  LoadLevelScene();
  // The index has no reason text, so the error is logged and the panel stays hidden.
  gm().GameLoose(7);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Game over reason for index 7 does not exist !"));
  EXPECT_FALSE(gc().Interface.ReasonPanel->activeSelf());
}

TEST_F(LevelTimerTest, ExtraTimeAddsThirtySeconds) {
  WithTimer(0, 10);
  LoadLevelScene();
  gc().IncreaseTime();
  // The first tick takes 10 to 9, and 9 + 30 = 39.
  EXPECT_EQ(gc().Progress.LevelTime, 39);
}

TEST_F(LevelTimerTest, ALevelWithoutATimerHidesThePanel) {
  LoadLevelScene();
  EXPECT_FALSE(gc().Interface.GameTimer->activeSelf());
  Play(5.0);
  EXPECT_EQ(gm().CurrentGameState, GameState::None);
}


// How a timed day ends, by mode, full time, objectives and whether the club was closed first. The
// clock never shows a negative time, and each day ends exactly once, when its clock reaches 0.
struct ClockCase {
  const char* name;
  GameMode mode;
  int fullSeconds;
  int objectives;
  double closeAt;      // seconds into the day the club is closed (an objective done); < 0: never
  double endsAt;       // seconds into the day the outcome starts; < 0: never within the run
  TBK_GameController::Outcome outcome;
  int secondsLeft;     // on the clock when the run ends
};

class LevelClockTest : public LevelControllerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LevelClockTest, EndsWhenTheClockReachesZero) {
  const ClockCase& c = GetParam();
  configure = [&c](TBK_GameController& g) {
    g.Setup.ModeType = c.mode;
    // Survival plays its own level data instead of the Levels list, so the row's settings must go
    // into whichever one the mode reads.
    LevelData& day = c.mode == GameMode::SurvivalMode ? g.Modes.SurvivalLevel : g.Modes.Levels[0];
    day.EnableTimer = true;
    day.Minutes = 0;
    day.Seconds = c.fullSeconds;
    // Emptied first so that the day has exactly the row's number of objectives, including none.
    day.Objectives.clear();
    for (int i = 0; i < c.objectives; ++i) day.Objectives.push_back({"Objective " + std::to_string(i), nullptr, {}});
  };
  LoadLevelScene();
  const double start = engine::Time::timeAsDouble();
  double endedAt = -1;
  bool closed = false;
  // The run goes on to 20 seconds of game time whatever the outcome, so a day that ended twice
  // would show up as a second closing sound in the count below.
  while (engine::Time::timeAsDouble() - start < 20.0) {
    const double now = engine::Time::timeAsDouble() - start;
    // Frames need not fall exactly on closeAt, so the first one at or past it closes the club, and
    // the flag keeps later frames from completing another objective.
    if (!closed && c.closeAt >= 0 && now >= c.closeAt) {
      closed = true;
      gm().ObjectiveComplete();
    }
    // Looked at before the step, so a day that is over as soon as it loads gives 0. Other ends are
    // noticed at a frame boundary, which the tolerance of 0.05 allows for.
    if (endedAt < 0 && gc().outcome() != TBK_GameController::Outcome::None) endedAt = now;
    ASSERT_GE(gc().Progress.LevelTime, 0);
    ASSERT_EQ(gc().Interface.TimerText->text.find('-'), std::string::npos) << gc().Interface.TimerText->text;
    world.Step();
  }
  EXPECT_EQ(gc().outcome(), c.outcome);
  if (c.endsAt < 0) {
    EXPECT_LT(endedAt, 0);
  } else {
    EXPECT_NEAR(endedAt, c.endsAt, 0.05);
  }
  EXPECT_EQ(gc().Progress.LevelTime, c.secondsLeft);
  // The fixed "00:0" works only for rows that end with a single digit of seconds left.
  EXPECT_EQ(gc().Interface.TimerText->text, "00:0" + std::to_string(c.secondsLeft));
  const int ends = sound.Count("sfx:LevelComplete") + sound.Count("sfx:LevelFailed");
  EXPECT_EQ(ends, c.endsAt < 0 ? 0 : 1);
}

using O = TBK_GameController::Outcome;
// A clock of 5 shows 4 at the start and 2 after two seconds, so a level closed at second 2 wins
// there with 2 left. A survival day of 8 closed at second 2 runs on and wins at second 7 with 0
// left.
INSTANTIATE_TEST_SUITE_P(
    Days, LevelClockTest,
    ::testing::Values(
        // The first tick comes as the day starts: a clock of N seconds reaches 0 after N - 1.
        ClockCase{"LevelFullTimeZeroLosesAtOnce", GameMode::LevelMode, 0, 1, -1, 0, O::Lost, 0},
        ClockCase{"LevelRunsOutAndLoses", GameMode::LevelMode, 5, 1, -1, 4, O::Lost, 0},
        ClockCase{"LevelClosedInTimeWins", GameMode::LevelMode, 5, 1, 2, 2, O::Won, 2},
        ClockCase{"SurvivalFullTimeZeroWinsAtOnce", GameMode::SurvivalMode, 0, 1, -1, 0, O::Won, 0},
        ClockCase{"SurvivalOneObjective", GameMode::SurvivalMode, 5, 1, -1, 4, O::Won, 0},
        ClockCase{"SurvivalTwoObjectives", GameMode::SurvivalMode, 5, 2, -1, 4, O::Won, 0},
        ClockCase{"SurvivalNoObjectives", GameMode::SurvivalMode, 5, 0, -1, 4, O::Won, 0},
        ClockCase{"SurvivalClosedBeforeTheClockWinsOnlyAtTheClock", GameMode::SurvivalMode, 8, 1, 2, 7, O::Won, 0},
        ClockCase{"SurvivalClosedAfterTheClockChangesNothing", GameMode::SurvivalMode, 3, 1, 5, 2, O::Won, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTimerTest, FullTimeBeyondTheIntRangeStaysPositive) {
  WithTimer(std::numeric_limits<int>::max(), 59);
  LoadLevelScene();
  // So many minutes do not fit an int as seconds. The full time is held at the largest int and the
  // first tick takes one off; adding thirty seconds is then held at the same limit instead of
  // wrapping to a negative.
  EXPECT_EQ(gc().Progress.LevelTime, std::numeric_limits<int>::max() - 1);
  gc().IncreaseTime();
  EXPECT_EQ(gc().Progress.LevelTime, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace level_test
