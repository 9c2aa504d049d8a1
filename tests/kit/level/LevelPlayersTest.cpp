// Which character a level starts with, where it is placed, and switching between characters.
#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

// Checks which character a level starts with, where it stands, and how switching moves visibility
// and controls from one character to another. Choices are made on the game manager or in configure
// before LoadLevelScene, since loading is what turns them into the current level, the main player
// and its position. LevelEntryTest runs one body over a table of entry scenes, while the other
// tests switch characters or feed in bad indices after or during loading. Bad input is judged by
// the logged message together with the state that must stay as it was.
class LevelPlayersTest : public LevelControllerTest {
 protected:
  // Characters are numbered from one but stored from zero, so Player(2) reads Players[1]. The
  // number must lie between 1 and the size of the list.
  engine::GameObject& Player(int number) { return *gc().Setup.Players[number - 1].PlayerObject; }
  engine::CanvasGroup& Controls(int number) { return *gc().Setup.Players[number - 1].PlayerControls; }
  // All three fields are checked together because alpha only governs what is seen; a group with
  // alpha 0 could still take input through the other two.
  void ExpectControls(int number, bool on) {
    SCOPED_TRACE("controls of player " + std::to_string(number));
    EXPECT_FLOAT_EQ(Controls(number).alpha, on ? 1.0f : 0.0f);
    EXPECT_EQ(Controls(number).interactable, on);
    EXPECT_EQ(Controls(number).blocksRaycasts, on);
  }
};

// One way into the level: the scene the session came from, the level and character held by the
// game manager, and the pair that should actually start.
struct EntryCase {
  const char* name;
  Scenes from;
  int chosenLevel, chosenPlayer;
  int expectedLevel, expectedPlayer;
};

class LevelEntryTest : public LevelControllerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LevelEntryTest, StartsTheLevelAndCharacterChosenBeforeIt) {
  const EntryCase& c = GetParam();
  // Levels 2 and 3 get the character with their own number, so a chosen character 3 on level 2
  // shows which of the two sources won. StartLevel is 3 so that it differs from the chosen levels
  // 1 and 2.
  configure = [](TBK_GameController& g) {
    g.Setup.StartLevel = 3;
    g.Modes.Levels[1].PrimaryPlayer.PlayerIndex = 1;  // level 2 is played by the second character
    g.Modes.Levels[2].PrimaryPlayer.PlayerIndex = 2;
  };
  gm().SessionStartScene = c.from;
  gm().CurrentLevel = c.chosenLevel;
  gm().CurrentPlayer = c.chosenPlayer;
  LoadLevelScene();
  EXPECT_EQ(gc().Setup.currentLevel, c.expectedLevel);
  EXPECT_EQ(gc().Setup.currentPlayer, c.expectedPlayer);
  EXPECT_EQ(gc().Setup.StartPlayer, c.expectedPlayer);
  EXPECT_EQ(gm().CurrentLevel, c.expectedLevel);
  ASSERT_TRUE(gc().Setup.MainPlayer);
  EXPECT_EQ(gc().Setup.MainPlayer->name(), "Player" + std::to_string(c.expectedPlayer));
  // The expected x equals the level number, so level 2 must put its character at (2, 0, 0),
  // whichever character that is.
  EXPECT_EQ(gc().Setup.MainPlayer->transform().position(), (engine::Vector3{float(c.expectedLevel), 0, 0}));
}

// Only the entry from PlayerSelection keeps the chosen character: level 2 with character 3 stays 2
// and 3, while the same choice from LevelSelection gives 2 and 2. Entry from GamePlay ignores the
// chosen level 1 and takes StartLevel, 3. Level 7 does not exist and becomes 3, the last one.
INSTANTIATE_TEST_SUITE_P(Entries, LevelEntryTest,
                         ::testing::Values(EntryCase{"PlayerSelection", Scenes::PlayerSelection, 2, 3, 2, 3},
                                           EntryCase{"LevelSelection", Scenes::LevelSelection, 2, 3, 2, 2},
                                           EntryCase{"MainMenu", Scenes::MainMenu, 1, 3, 1, 1},
                                           EntryCase{"LoadingScreen", Scenes::LoadingScreen, 2, 1, 2, 2},
                                           EntryCase{"StartedDirectly", Scenes::GamePlay, 1, 1, 3, 3},
                                           EntryCase{"UnknownLevelPlaysTheLast", Scenes::MainMenu, 7, 1, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPlayersTest, OnlyTheActiveCharacterIsShownWithItsControls) {
  LoadLevelScene();
  EXPECT_TRUE(Player(1).activeSelf());
  EXPECT_FALSE(Player(2).activeSelf());
  EXPECT_FALSE(Player(3).activeSelf());
  ExpectControls(1, true);
  ExpectControls(2, false);
}

TEST_F(LevelPlayersTest, SwitchingHidesTheCurrentCharacterOnlyWhenAsked) {
  LoadLevelScene();
  gm().SwitchPlayer(2, true);
  EXPECT_FALSE(Player(1).activeSelf());
  EXPECT_TRUE(Player(2).activeSelf());
  ExpectControls(1, false);
  ExpectControls(2, true);
  EXPECT_EQ(gc().Setup.MainPlayer.get(), &Player(2));

  // With false, character 2 stays visible but still loses its controls, so one character at a time
  // is controlled even when two are shown.
  gm().SwitchPlayer(3, false);
  EXPECT_TRUE(Player(2).activeSelf()) << "kept when the current one is not disabled";
  EXPECT_TRUE(Player(3).activeSelf());
  ExpectControls(2, false);
  ExpectControls(3, true);
  EXPECT_EQ(gc().Setup.MainPlayer.get(), &Player(3));

  gc().DeactivatePlayer(0, true);
  EXPECT_FALSE(Player(3).activeSelf());
}

TEST_F(LevelPlayersTest, AnUnknownCharacterIsReportedAndNothingChanges) {
  LoadLevelScene();
  // The two values just outside the one-based range of three characters: 4 is past the end and 0
  // is before the start.
  for (int index : {4, 0}) {
    gm().SwitchPlayer(index, true);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Player at index-> " + std::to_string(index) + " does not exist !"));
  }
  EXPECT_EQ(gc().Setup.MainPlayer.get(), &Player(1));
  EXPECT_TRUE(Player(1).activeSelf());
}

TEST_F(LevelPlayersTest, AChosenCharacterBeyondThePlayersPlacesNobody) {
  // This entry scene makes the level use the chosen character; from LevelSelection the level's own
  // would replace the 4 and the error would not be reached.
  gm().SessionStartScene = Scenes::PlayerSelection;
  gm().CurrentPlayer = 4;
  LoadLevelScene();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player->4 has not been assigned in the inspector !"));
  EXPECT_FALSE(gc().Setup.MainPlayer);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Player(n).activeSelf());
}

TEST_F(LevelPlayersTest, SecondaryCharactersArePlacedAndBadEntriesReported) {
  configure = [](TBK_GameController& g) {
    auto& level = g.Modes.Levels[0];
    level.EnableSecondaryPlayers = true;
    // These indices count from zero, unlike the numbers given to Player(): 1 is the second
    // character, 0 is this level's primary and is refused, and 5 is past the three players. Each
    // entry has its own point, so a primary moved by mistake would turn up at (6, 0, 6).
    level.SecondaryPlayers = {{1, Point("Second", {5, 0, 5}, nullptr)},
                              {0, Point("Again", {6, 0, 6}, nullptr)},
                              {5, Point("Missing", {7, 0, 7}, nullptr)}};
  };
  LoadLevelScene();
  EXPECT_EQ(Player(2).transform().position(), (engine::Vector3{5, 0, 5}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Secondary player at Index->0 already specified as primary !"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player at Index->5 has not been assigned in the inspector !"));
  EXPECT_EQ(Player(1).transform().position(), (engine::Vector3{1, 0, 0})) << "the primary stays where it was placed";
}

TEST_F(LevelPlayersTest, SecondaryCharactersSwitchedOnWithoutAListAreWarnedAbout) {
  configure = [](TBK_GameController& g) { g.Modes.Levels[0].EnableSecondaryPlayers = true; };
  LoadLevelScene();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "You have not specified any secondary players for Level->1"));
}

TEST_F(LevelPlayersTest, NoLevelsAndNoPlayersAreReported) {
  // Both lists are emptied for a single load, so the error about levels must not keep the one
  // about players from being reported.
  configure = [](TBK_GameController& g) {
    g.Modes.Levels.clear();
    g.Setup.Players.clear();
  };
  LoadLevelScene();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You have not defined any levels in the editor!"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Players have been assigned in the inspector !"));
  Play(1.0);  // and the scene keeps running
}

}  // namespace
}  // namespace level_test
