// Objectives one after another, the briefing before the first, and what a loss does to the
// current objective.
#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

// Runs a level of three objectives through the game manager and checks what each completion or
// loss does to the objective text, markers, counters, sounds and save data. SetUp only stores a
// configure callback that rebuilds the first level's objectives. The callback reads the briefing
// flag through this, so a test can still set the flag, or replace configure, until it calls
// LoadLevelScene. Each objective's listener appends its index to callbacks, which shows both the
// order and the number of completions.
class LevelObjectivesTest : public LevelControllerTest {
 protected:
  void SetUp() override {
    LevelControllerTest::SetUp();
    configure = [this](TBK_GameController& g) {
      auto& level = g.Modes.Levels[0];
      level.Objectives.clear();
      for (const char* text : {"Buy the club", "Open the club", "Close the club"})
        level.Objectives.push_back(Objective(text, &level.LevelObject->transform()));
      // The index is captured by value so that each listener keeps its own number; a reference to
      // i would dangle once the loop ends.
      for (int i = 0; i < 3; ++i)
        level.Objectives[i].OnObjectiveComplete.AddPersistentListener([this, i] { callbacks.push_back(i); });
      g.Modes.EnableBriefing = briefing;
    };
  }
  bool MarkerShown(int i) { return gc().Modes.Levels[0].Objectives[i].ObjectiveMarker->activeSelf(); }
  std::vector<int> callbacks;
  bool briefing = false;
};

TEST_F(LevelObjectivesTest, ThreeObjectivesAdvanceTheLineAndTheMarkerThenWin) {
  briefing = true;
  LoadLevelScene();
  EXPECT_EQ(gm().Objectives, 3);
  EXPECT_EQ(gc().Interface.ObjectiveText->text, "Buy the club");
  EXPECT_TRUE(MarkerShown(0));
  EXPECT_FALSE(MarkerShown(1));
  EXPECT_TRUE(gc().Interface.LevelBrief->activeSelf());
  EXPECT_EQ(gc().Interface.BriefingText->text, "Brief of level 1");
  // Hidden here so that the later check can tell whether the second objective brings the briefing
  // back.
  gc().HideLevelBrief();

  gm().ObjectiveComplete();
  EXPECT_EQ(gc().Interface.ObjectiveText->text, "Open the club");
  EXPECT_FALSE(MarkerShown(0));
  EXPECT_TRUE(MarkerShown(1));
  EXPECT_FALSE(gc().Interface.LevelBrief->activeSelf()) << "the briefing comes only before the first objective";
  EXPECT_EQ(gc().Progress.RemainingObjectives, 2);

  gm().ObjectiveComplete();
  EXPECT_EQ(gc().Interface.ObjectiveText->text, "Close the club");
  EXPECT_TRUE(MarkerShown(2));
  // With two of three objectives done there must be neither a win sound nor a raised level; both
  // belong to the last completion.
  EXPECT_EQ(sound.Count("sfx:LevelComplete"), 0);
  EXPECT_EQ(SaveData::Instance->Level, 1);

  gm().ObjectiveComplete();
  EXPECT_FALSE(MarkerShown(2)) << "the last marker goes with the win";
  EXPECT_EQ(gc().Progress.RemainingObjectives, 0);
  EXPECT_EQ(gc().Progress.CompletedObjectives, 3);
  EXPECT_EQ(callbacks, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sound.Count("sfx:LevelComplete"), 1);
  EXPECT_EQ(SaveData::Instance->Level, 2);
}

TEST_F(LevelObjectivesTest, TheBriefingPausesAtTheKitsPauseTimeScale) {
  briefing = true;
  LoadLevelScene();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
  EXPECT_EQ(gm().CurrentGameState, GameState::GamePaused);
  gc().HideLevelBrief();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), PelkoLabs::Tobok::Settings::TBKSettings::GetDefaultTimeScale());
  EXPECT_EQ(gm().CurrentGameState, GameState::GameResumed);
  EXPECT_FALSE(gc().Interface.LevelBrief->activeSelf());
  EXPECT_EQ(sound.Count("sfx:ButtonPressed"), 1);
}

TEST_F(LevelObjectivesTest, ALossRunsTheCurrentObjectivesCallbacksOnce) {
  LoadLevelScene();
  gm().ObjectiveComplete();
  ASSERT_EQ(callbacks, (std::vector<int>{0}));
  // Objective 0 is done, so index 1 is current. The loss runs that objective's listener and counts
  // it in CompletedObjectives, which reaches 2 although only one objective was achieved.
  gm().GameLoose(1);
  gm().GameLoose(1);  // filtered by the game manager
  Play(3.0);
  EXPECT_EQ(callbacks, (std::vector<int>{0, 1}));
  EXPECT_EQ(gc().Progress.CompletedObjectives, 2);
  EXPECT_EQ(gc().Interface.ReasonText->text, "The club burnt down!");
  EXPECT_TRUE(gc().Interface.LevelFailed->activeSelf());
  EXPECT_EQ(sound.Count("sfx:LevelFailed"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Game loose is being called multiple times !"));
}

TEST_F(LevelObjectivesTest, EmptyInstructionsAreReportedByPosition) {
  // The warning counts levels and objectives from one, so the second entry of Levels[0] is
  // reported as Level->1 Objective->2.
  configure = [](TBK_GameController& g) { g.Modes.Levels[0].Objectives = {{"First", nullptr, {}}, {"", nullptr, {}}}; };
  LoadLevelScene();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Please write insctruction for Level->1 Objective->2 in the inspector !"));
}

TEST_F(LevelObjectivesTest, OnlyTheCurrentLevelsContentRemains) {
  // Starting at the middle level shows that content both before and after the current level is
  // removed.
  configure = [](TBK_GameController& g) { g.Setup.StartLevel = 2; };
  LoadLevelScene();
  world.Step();
  EXPECT_EQ(engine::GameObject::Find("LevelObject1"), nullptr);
  EXPECT_NE(engine::GameObject::Find("LevelObject2"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("LevelObject3"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Spawns2"), nullptr) << "spawning is over";
  EXPECT_EQ(gm().CurrentLevel, 2);
}

}  // namespace
}  // namespace level_test
