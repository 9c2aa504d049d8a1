// The objectives, the outcome and the modes each run on the records and parts they are given, with
// no level controller and no scene: only the world the game manager lives in, a component whose
// invokes and coroutines run the part, and a stand-in for the controller the game manager forwards to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kit/GameManager.h"
#include "kit/LevelController.h"
#include "kit/SaveData.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelControls.h"
#include "kit/level/LevelModes.h"
#include "kit/level/LevelObjectives.h"
#include "kit/level/LevelOutcome.h"
#include "kit/level/LevelRecords.h"
#include "kit/level/LevelRewards.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace level_test {
namespace {

using namespace PelkoLabs::Tobok::Controllers;
using engine::GameObject;
using PelkoLabs::Tobok::Generic::CurrencyTypes;
using PelkoLabs::Tobok::Generic::GameMode;
using PelkoLabs::Tobok::Generic::GameState;
using PelkoLabs::Tobok::Generic::SaveData;

struct Host : engine::Component {};

// What the game manager forwards, recorded.
struct ControllerStandIn : LevelController {
  std::vector<int> checks;
  void CheckLevelStatus(int reasonIndex) override { checks.push_back(reasonIndex); }
  void TaskComplete() override {}
  void DayComplete() override {}
  void SwitchPlayer(int, bool) override {}
};

class LevelPartsAloneTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    for (auto* panel : {&ui.LevelBrief, &ui.LevelComplete, &ui.LevelFailed, &ui.GameComplete, &ui.RewardsPanel,
                        &ui.ReasonPanel, &ui.GameTimer})
      (*panel = GameObject::Create("Panel"))->SetActive(false);
    for (auto* label : {&ui.ObjectiveText, &ui.TimerText, &ui.BriefingText, &ui.ReasonText})
      *label = GameObject::Create("Label")->AddComponent<engine::Text>();
    ui.RewardsText = {GameObject::Create("Reward")->AddComponent<engine::Text>()};
    gm().SetGC(standIn);
  }
  GameManager& gm() { return GameManager::Instance(); }
  static LevelData Level(std::vector<std::string> instructions, int seconds) {
    LevelData level;
    for (auto& text : instructions) level.Objectives.push_back({text, GameObject::Create("Marker " + text), {}});
    level.EnableTimer = seconds > 0;
    level.Seconds = seconds;
    level.LevelBrief = "Brief";
    return level;
  }

  Host& host = *GameObject::Create("Level")->AddComponent<Host>();
  ControllerStandIn* standIn = GameObject::Create("Controller")->AddComponent<ControllerStandIn>();
  ModeLevels modes;
  PlayerSetup setup;
  ObjectiveProgress progress;
  OutcomeRules results;
  GamePlayUI ui;
  LevelControls controls{ui};
  LevelObjectives objectives{modes, setup, progress, results, ui, controls, host};
};

// A clock that runs out is reported to the game manager (a loss in level mode, a completed
// objective in survival), never once the level is decided; the objectives know no outcome part.
TEST_F(LevelPartsAloneTest, ARunOutClockIsReportedToTheGameManager) {
  struct Case {
    const char* name;
    GameMode mode;
    bool decided;
    std::vector<int> expectedChecks;
    GameState expectedState;
    int expectedOpenObjectives;
  };
  for (const Case& c : {Case{"level", GameMode::LevelMode, false, {0}, GameState::GameLoose, 1},
                        Case{"survival", GameMode::SurvivalMode, false, {0}, GameState::None, 0},
                        Case{"decided level", GameMode::LevelMode, true, {}, GameState::None, 1},
                        Case{"sandbox", GameMode::SandboxMode, false, {}, GameState::None, 1}}) {
    SCOPED_TRACE(c.name);
    engine::World fresh;  // a new game manager, and a new host for the countdown
    Host& countdownHost = *GameObject::Create("Level")->AddComponent<Host>();
    auto* forwarded = GameObject::Create("Controller")->AddComponent<ControllerStandIn>();
    GameManager::Instance().SetGC(forwarded);
    GameManager::Instance().CurrentGameMode = c.mode;
    ModeLevels levels;
    levels.Levels = {Level({"Close the club"}, 2)};
    levels.SurvivalLevel = Level({"Survive"}, 2);
    ObjectiveProgress counters;
    OutcomeRules outcome;
    if (c.decided) outcome.Result = Outcome::Won;
    LevelObjectives part(levels, setup, counters, outcome, ui, controls, countdownHost);

    part.StartLevel(c.mode == GameMode::SurvivalMode ? levels.SurvivalLevel : levels.Levels[0]);
    EXPECT_EQ(counters.LevelTime, 1) << "the first second is counted at once";
    EXPECT_TRUE(forwarded->checks.empty());
    fresh.RunFor(1.5);
    EXPECT_EQ(counters.LevelTime, 0);
    EXPECT_EQ(forwarded->checks, c.expectedChecks);
    EXPECT_EQ(GameManager::Instance().CurrentGameState, c.expectedState);
    EXPECT_EQ(GameManager::Instance().Objectives, c.expectedOpenObjectives);
  }
}

// The outcome makes the next objective current through the objectives, decides once, and pays
// through the rewards, on the records alone.
TEST_F(LevelPartsAloneTest, TheOutcomeDecidesOnceAndPaysThroughTheRewards) {
  gc_test_support::TempDataDir dataDir;
  SaveData::Instance = std::make_shared<SaveData>();
  const int coinsBefore = SaveData::Instance->Coins;
  modes.Levels = {Level({"Open the club", "Close the club"}, 0)};
  modes.Levels[0].EnableRewards = true;
  modes.EnableBriefing = false;  // a briefing would pause the outcome's delays
  modes.Levels[0].LevelRewards = {{CurrencyTypes::Coins, {{{0, 100}, 300}}}};
  LevelRewards rewards(modes, setup, progress, results, ui);
  LevelOutcome outcome(modes, setup, progress, results, ui, objectives, rewards, host);

  objectives.StartLevel(modes.Levels[0]);
  objectives.ActivateObjective();
  ASSERT_EQ(ui.ObjectiveText->text, "Open the club");
  gm().Objectives = 1;  // the first is done
  outcome.CheckLevelStatus(0);
  EXPECT_EQ(ui.ObjectiveText->text, "Close the club");
  EXPECT_EQ(outcome.outcome(), Outcome::None);
  EXPECT_EQ(progress.RemainingObjectives, 1);

  gm().Objectives = 0;
  outcome.CheckLevelStatus(0);
  outcome.CheckLevelStatus(0);  // reported again after the win
  EXPECT_EQ(results.Result, Outcome::Won);
  EXPECT_EQ(SaveData::Instance->Coins, coinsBefore + 300) << "paid once";
  EXPECT_EQ(ui.RewardsText[0]->text, "300");
  EXPECT_FALSE(ui.LevelComplete->activeSelf()) << "the panel waits for the win delay";
  world.RunFor(3.0);
  EXPECT_TRUE(ui.LevelComplete->activeSelf());
  EXPECT_FALSE(ui.GameComplete->activeSelf()) << "the first of ten levels is not the last";
  EXPECT_TRUE(ui.RewardsPanel->activeSelf());
  EXPECT_EQ(SaveData::Instance->Level, 2) << "the next level is unlocked";
}

TEST_F(LevelPartsAloneTest, ALossShowsItsReasonAndTheFailedPanel) {
  modes.Levels = {Level({"Close the club"}, 0)};
  results.Reasons = {{nullptr, "Time is up!"}, {nullptr, "The club burnt down!"}};
  LevelRewards rewards(modes, setup, progress, results, ui);
  LevelOutcome outcome(modes, setup, progress, results, ui, objectives, rewards, host);
  objectives.StartLevel(modes.Levels[0]);

  gm().CurrentGameState = GameState::GameLoose;
  outcome.CheckLevelStatus(1);
  EXPECT_EQ(results.Result, Outcome::Lost);
  EXPECT_EQ(ui.ReasonText->text, "The club burnt down!");
  EXPECT_TRUE(ui.ReasonPanel->activeSelf());
  EXPECT_FALSE(ui.LevelFailed->activeSelf()) << "the panel waits for the loss delay";
  world.RunFor(1.5);
  EXPECT_TRUE(ui.LevelFailed->activeSelf());
  EXPECT_FALSE(ui.RewardsPanel->activeSelf());
}

// Survival starts its level through the objectives and gives no game-over reason; its briefing is
// shown unless the level was decided at once.
TEST_F(LevelPartsAloneTest, SurvivalStartsThroughTheObjectives) {
  for (bool decided : {false, true}) {
    SCOPED_TRACE(decided ? "decided" : "open");
    SetShown(ui.LevelBrief, false);
    results = {};
    if (decided) results.Result = Outcome::Lost;
    gm().CurrentGameMode = GameMode::SurvivalMode;
    gm().CurrentGameState = GameState::None;
    modes.SurvivalLevel = Level({"Survive", "Keep the doors open"}, 60);
    modes.SurvivalLevel.LevelBrief = "Survive the day";
    modes.EnableSurvivalBriefing = true;
    LevelModes part(modes, setup, results, ui, objectives, controls, host);

    part.ActivateSurvivalMode();
    EXPECT_FALSE(results.EnableReason);
    EXPECT_EQ(progress.TotalObjectives, 2);
    EXPECT_EQ(gm().Objectives, 2);
    EXPECT_EQ(progress.LevelTime, 59);
    EXPECT_TRUE(ui.GameTimer->activeSelf());
    EXPECT_EQ(ui.LevelBrief->activeSelf(), !decided);
    if (!decided) {
      EXPECT_EQ(ui.BriefingText->text, "Survive the day");
    }
  }
}

}  // namespace
}  // namespace level_test
