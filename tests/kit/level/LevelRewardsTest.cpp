// Rewards by the share of the level's time left, and what a won level writes to the save file.
#include <fstream>
#include <nlohmann/json.hpp>

#include "kit/TBK_SaveSystem.h"
#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

using PelkoLabs::Tobok::Generic::TBK_SaveSystem;

// Checks how much a level pays for the share of its time left, and what a win then writes to the
// save file. The parameterised cases set a level length and the seconds left, then ask the rewards
// part directly for the amount. The later tests complete the objective through the game manager
// and compare the save data, the file on disk and the panels, including repeated reports and
// missing rewards. The last test builds the rewards part on bare records, where the mode and level
// number decide which level's rewards apply.
RewardData Coins(std::vector<RewardInfo> conditions) { return {CurrencyTypes::Coins, std::move(conditions)}; }

// The time left and the full time give a whole percentage, expectedShare, which is matched against
// the conditions; expectedReward is the amount of the last condition that contains it, or 0.
struct TimeShareCase {
  const char* name;
  int fullSeconds;
  int secondsLeft;
  std::vector<RewardInfo> conditions;
  int expectedReward;
  float expectedShare;
};

class RewardTimeShareTest : public LevelControllerTest, public ::testing::WithParamInterface<TimeShareCase> {};

TEST_P(RewardTimeShareTest, PaysTheLastMatchingCondition) {
  const TimeShareCase& c = GetParam();
  configure = [&](TBK_GameController& g) {
    // Minutes are cleared so that fullSeconds is the whole length of the level and the percentage
    // follows from it alone.
    g.Modes.Levels[0].Minutes = 0;
    g.Modes.Levels[0].Seconds = c.fullSeconds;
    g.Modes.Levels[0].EnableRewards = true;
    g.Modes.Levels[0].LevelRewards = {Coins(c.conditions)};
  };
  LoadLevelScene();
  // Written after loading, so the case's value replaces whatever loading left there and no clock
  // has to run down.
  gc().Progress.LevelTime = c.secondsLeft;
  EXPECT_EQ(gc().RewardsPart().CalculateRewardAmount(0), c.expectedReward);
  EXPECT_FLOAT_EQ(gc().Results.TimePerct, c.expectedShare);
}

// With 37 of 100 seconds left the share is 37, which lies in both 0 to 50 and 30 to 60, so the
// later one pays 200. With 89 of 90 seconds left the share is 98.9, cut to 98, so the condition 98
// to 98 pays 7 and 99 to 99 does not. A full time of 0 gives 100 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Conditions, RewardTimeShareTest,
    ::testing::Values(
        TimeShareCase{"InsideTheRange", 100, 37, {{{30, 50}, 500}}, 500, 37},
        TimeShareCase{"BelowTheRangeOfTheOnlyCondition", 100, 37, {{{0, 30}, 500}}, 0, 37},
        TimeShareCase{"LastMatchWins", 100, 37, {{{0, 50}, 100}, {{30, 60}, 200}}, 200, 37},
        TimeShareCase{"LaterNonMatchKeepsTheMatch", 100, 37, {{{30, 60}, 200}, {{80, 100}, 900}}, 200, 37},
        TimeShareCase{"BothEndsIncluded", 100, 50, {{{0, 49}, 1}, {{50, 50}, 2}, {{51, 100}, 3}}, 2, 50},
        TimeShareCase{"ShareIsTruncated", 90, 89, {{{98, 98}, 7}, {{99, 99}, 8}}, 7, 98},
        TimeShareCase{"NoTimeLeft", 60, 0, {{{0, 0}, 50}, {{1, 100}, 90}}, 50, 0},
        TimeShareCase{"AFullTimeOfZeroCountsAsAHundred", 0, 0, {{{0, 99}, 10}, {{100, 100}, 20}}, 20, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelControllerTest, ANonMatchingRewardPaysNothingAfterAnEarlierMatch) {
  configure = [](TBK_GameController& g) {
    g.Modes.Levels[0].Seconds = 100;
    g.Modes.Levels[0].EnableRewards = true;
    g.Modes.Levels[0].LevelRewards = {Coins({{{0, 100}, 300}}), Coins({{{90, 100}, 50}})};
  };
  LoadLevelScene();
  gc().Progress.LevelTime = 40;
  // The order matters: the first call leaves 300 in the shared results, and the second, whose
  // range 90 to 100 misses the share of 40, must return 0 and not that leftover.
  EXPECT_EQ(gc().RewardsPart().CalculateRewardAmount(0), 300);
  EXPECT_EQ(gc().RewardsPart().CalculateRewardAmount(1), 0);
}

// Reads the file anew on each call, so the checks see what reached the disk and not the instance
// in memory. Parsing throws if the file is missing or is not valid JSON, which fails the test.
nlohmann::json SaveFile() {
  std::ifstream in(TBK_SaveSystem::GetSavePath());
  return nlohmann::json::parse(in);
}

TEST_F(LevelControllerTest, AWonLevelCreditsCoinsShowsGemsAndRaisesLevelInTheSaveFile) {
  configure = [](TBK_GameController& g) {
    g.Modes.Levels[0].EnableTimer = true;
    g.Modes.Levels[0].Seconds = 100;
    g.Modes.Levels[0].EnableRewards = true;
    g.Modes.Levels[0].LevelRewards = {Coins({{{0, 50}, 100}, {{50, 100}, 400}}),
                                      {CurrencyTypes::Gems, {{{0, 100}, 5}}}};
  };
  LoadLevelScene();
  const int coinsBefore = SaveData::Instance->Coins;
  const int gemsBefore = SaveData::Instance->Gems;
  ASSERT_EQ(SaveData::Instance->Level, 1);

  // About 80 of the 100 seconds remain after this, inside 50 to 100 but outside 0 to 50, so the
  // coins paid are 400.
  Play(20.0);
  gm().ObjectiveComplete();

  EXPECT_EQ(gc().Interface.RewardsText[0]->text, "400");
  EXPECT_EQ(gc().Interface.RewardsText[1]->text, "5");
  EXPECT_TRUE(log.Contains("Reward # 0-> 400 Coins"));
  EXPECT_TRUE(log.Contains("Reward # 1-> 5 Gems"));
  // Read before more time is played, so the credit and the raised level must be saved with the win
  // itself and not with the delayed panels.
  const nlohmann::json saved = SaveFile();
  EXPECT_EQ(saved["Coins"], coinsBefore + 400);
  EXPECT_EQ(saved["Gems"], gemsBefore) << "a gem reward is shown, not credited";
  EXPECT_EQ(saved["Level"], 2);

  // The outcome: panel after the win delay, rewards panel after the ad, then the game is paused.
  EXPECT_FALSE(gc().Interface.LevelComplete->activeSelf());
  Play(1.1);
  EXPECT_TRUE(gc().Interface.LevelComplete->activeSelf());
  EXPECT_FALSE(gc().Interface.GameComplete->activeSelf());
  Play(1.6);
  EXPECT_TRUE(gc().Interface.RewardsPanel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
  EXPECT_EQ(sound.Count("sfx:LevelComplete"), 1);
}

TEST_F(LevelControllerTest, LevelIsRaisedOnlyWhenTheHighestUnlockedLevelIsWon) {
  struct Case {
    int played, savedLevel, expected;
  };
  // Winning level 3 when 5 is unlocked is a replay and leaves 5; winning 5 at 5 unlocks 6, and
  // winning 1 at 1 unlocks 2.
  for (const Case& c : {Case{3, 5, 5}, Case{5, 5, 6}, Case{1, 1, 2}}) {
    SCOPED_TRACE("level " + std::to_string(c.played) + " with Level " + std::to_string(c.savedLevel));
    configure = [&](TBK_GameController& g) {
      // The added slots are copies of the first level, so that level 5 exists and can be started.
      g.Modes.Levels.resize(5, g.Modes.Levels[0]);
      g.Setup.StartLevel = c.played;
    };
    LoadLevelScene();
    // Set on the live instance before the win, because the win compares the level played with this
    // value.
    SaveData::Instance->Level = c.savedLevel;
    gm().ObjectiveComplete();
    EXPECT_EQ(SaveFile()["Level"], c.expected);
  }
}

TEST_F(LevelControllerTest, ReportsAfterTheWinNeitherPayNorSaveAgain) {
  configure = [](TBK_GameController& g) {
    g.Modes.Levels[0].EnableRewards = true;
    g.Modes.Levels[0].LevelRewards = {Coins({{{0, 100}, 250}})};
  };
  LoadLevelScene();
  const int coinsBefore = SaveData::Instance->Coins;
  gm().ObjectiveComplete();
  gm().ObjectiveComplete();  // the club closed once more after the shift
  gm().GameLoose(0);
  // Long enough for a delayed failed panel to appear, had the loss reported after the win been
  // accepted.
  Play(4.0);
  EXPECT_EQ(SaveData::Instance->Coins, coinsBefore + 250);
  EXPECT_EQ(SaveData::Instance->Level, 2);
  EXPECT_EQ(sound.Count("sfx:LevelComplete"), 1);
  EXPECT_EQ(sound.Count("sfx:LevelFailed"), 0);
  EXPECT_FALSE(gc().Interface.LevelFailed->activeSelf());
}

TEST_F(LevelControllerTest, MissingRewardsAreReported) {
  configure = [](TBK_GameController& g) { g.Modes.Levels[0].EnableRewards = true; };
  LoadLevelScene();
  // Missing rewards are reported twice with different texts: once while loading, and once at the
  // win, which names the level.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Rewards have been defined in the inspector !"));
  gm().ObjectiveComplete();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No rewards have been defined in the inspector for Level: 1 !"));
  EXPECT_EQ(SaveData::Instance->Level, 2) << "the level still counts as won";
}

// The rewards part works on the records it is given, with no controller and no scene (only the
// world the game manager lives in): it pays for the level the mode plays (the survival level, else
// the current level number's).
class LevelRewardsOnTheirRecordsTest : public gc_test::WorldTest {};

TEST_F(LevelRewardsOnTheirRecordsTest, PaysForTheLevelTheModePlays) {
  struct Case {
    const char* name;
    GameMode mode;
    int currentLevel;
    int expectedReward;
  };
  // Level number 2 means Levels[1], and its share of 60 falls in 50 to 100, giving 200. Survival
  // pays 900 whatever the level number is, and number 3 has no entry among the two levels, so it
  // pays 0.
  for (const Case& c :
       {Case{"second level", GameMode::LevelMode, 2, 200}, Case{"survival", GameMode::SurvivalMode, 2, 900},
        Case{"no such level", GameMode::LevelMode, 3, 0}}) {
    SCOPED_TRACE(c.name);
    // The records are built anew for each case so that no reward carries over. The mode is not
    // part of them: it lives in the game manager, which the cases share, so each case has to set
    // it.
    ModeLevels modes;
    modes.Levels.resize(2);
    modes.Levels[0].LevelRewards = {Coins({{{0, 100}, 100}})};
    modes.Levels[1].LevelRewards = {Coins({{{0, 50}, 1}, {{50, 100}, 200}})};
    modes.SurvivalLevel.LevelRewards = {Coins({{{0, 100}, 900}})};
    for (LevelData* level : {&modes.Levels[0], &modes.Levels[1], &modes.SurvivalLevel}) level->Seconds = 100;
    PlayerSetup setup;
    setup.currentLevel = c.currentLevel;
    ObjectiveProgress progress;
    progress.LevelTime = 60;
    OutcomeRules results;
    GamePlayUI ui;
    GameManager::Instance().CurrentGameMode = c.mode;

    LevelRewards rewards(modes, setup, progress, results, ui);
    EXPECT_EQ(rewards.CalculateRewardAmount(0), c.expectedReward);
    EXPECT_EQ(results.reward, c.expectedReward);
  }
}

}  // namespace
}  // namespace level_test
