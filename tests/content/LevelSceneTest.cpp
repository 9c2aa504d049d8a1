// The authored level controller in the real "GamePlay" scene: ten days with their briefings, the
// three characters, a won day paid and saved, a day lost when its time runs out, and the ways out.
#include <nlohmann/json.hpp>

#include "club/camera/PlayerCamera.h"
#include "content/level/LevelConfig.h"
#include "engine/core/Time.h"
#include "kit/FadeSystem.h"
#include "kit/level/TBK_GameController.h"
#include "kit/settings/TBKSettings.h"
#include "tests/club/GamePlaySceneTest.h"

namespace {

using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::TBK_GameController;
using PelkoLabs::Tobok::Generic::GameState;
using PelkoLabs::Tobok::Generic::Scenes;

class LevelSceneTest : public gc_test::GamePlaySceneTest {
 protected:
  // Looks the controller up by its tag on each call. Loading GamePlay again builds a new one, so
  // call this again after a scene change instead of keeping the reference from before it.
  TBK_GameController& Controller() {
    engine::GameObject* obj = engine::GameObject::FindWithTag("GameController");
    EXPECT_NE(obj, nullptr);
    return *obj->GetComponent<TBK_GameController>();
  }
  // False means that the object is not found, or that it or one of its parents is inactive; a
  // panel inside a hidden parent does not count as shown.
  bool Shown(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj && obj->activeInHierarchy();
  }
  std::string TextOf(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // The expected briefings, reasons and rewards are taken from the loaded configuration, so the
  // days can be reworded or retuned without touching the checks that read them from here.
  content::LevelControllerConfig levels = content::LevelControllerConfig::Load();
};

TEST_F(LevelSceneTest, TheDayStartsWithItsBriefingAndTheFirstCharacter) {
  ASSERT_EQ(levels.levels.size(), 10u);
  NewSession();
  engine::SceneManager::LoadScene("GamePlay");
  // The first step builds the scene and the second is its first frame; the briefing and the HUD
  // texts are read only after both.
  world.Step();
  world.Step();
  TBK_GameController& c = Controller();
  EXPECT_EQ(c.outcome(), TBK_GameController::Outcome::None);
  EXPECT_EQ(c.Modes.Levels.size(), 10u);
  EXPECT_EQ(c.Setup.Players.size(), 3u);
  EXPECT_TRUE(Shown("LevelBrief"));
  EXPECT_EQ(TextOf("BriefingText"), levels.levels[0].brief);
  // The first day opens with its tutorial, its first objective.
  EXPECT_EQ(TextOf("ObjectiveText"), levels.levels[0].tutorialInstruction);
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);

  ASSERT_TRUE(player.Press("BriefStartButton"));
  EXPECT_FALSE(Shown("LevelBrief"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
  EXPECT_EQ(TextOf("LevelTimerText"), "09:59");

  // One character in the scene answers to the club's "Player" tag, and the camera follows it.
  const auto players = engine::GameObject::FindGameObjectsWithTag("Player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0], c.Setup.MainPlayer.get());
  EXPECT_EQ(players[0]->name(), "Player (Alex)");
  auto* camera = engine::FindObjectOfType<PlayerCamera>();
  ASSERT_TRUE(camera && camera->target);
  EXPECT_EQ(camera->target.get(), players[0]->transform().Find("CameraTarget"));

  // Characters are numbered from 1, so 2 is Bea. players[0] still points to Alex; the camera must
  // have moved to the CameraTarget under the new MainPlayer, which is why that is looked up
  // afresh.
  GameManager::Instance().SwitchPlayer(2, true);
  world.Step();
  EXPECT_EQ(camera->target.get(), c.Setup.MainPlayer->transform().Find("CameraTarget"));
  EXPECT_EQ(c.Setup.MainPlayer->name(), "Player (Bea)");
}

TEST_F(LevelSceneTest, ClosingTheClubAfterTheShiftWinsTheDayAndNextStartsTheNextDay) {
  StartScene();
  const int coinsBefore = Save().Coins;
  world.RunFor(30.0);
  GameManager::Instance().ObjectiveComplete();  // what the club reports when it is closed after the shift
  world.RunFor(3.5);
  EXPECT_TRUE(Shown("LevelComplete"));
  EXPECT_TRUE(Shown("RewardsPanel"));
  EXPECT_STREQ(TBK_GameController::ToString(Controller().outcome()), "won");
  // 30 s of 600 gone: 95 % of the time left pays the top condition.
  const int expected = levels.levels[0].rewards[0].conditions.back().amount;
  // The expected amount comes from the last condition of the day's first reward, so the top band
  // has to stay last in that list. The same amount must appear on the panel and be added to the
  // coins in the save.
  EXPECT_EQ(TextOf("CoinsReward"), std::to_string(expected));
  const auto saved = SaveFile();
  EXPECT_EQ(saved["Coins"], coinsBefore + expected);
  EXPECT_EQ(saved["Level"], 2);

  ASSERT_TRUE(player.Press("CompleteNextButton"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::GamePlay);
  // The loading screen has to be seen on the way. Waiting for GamePlay alone could succeed at
  // once, because the scene just won has the same name as the one to come.
  EXPECT_TRUE(world.RunUntil([] { return engine::SceneManager::GetActiveScene().name == "LoadingScreen"; }, 5.0));
  ASSERT_TRUE(world.RunUntil([] { return engine::SceneManager::GetActiveScene().name == "GamePlay"; }, 20.0));
  world.Step();
  EXPECT_EQ(Controller().Setup.currentLevel, 2);
  EXPECT_EQ(Controller().Setup.MainPlayer->name(), "Player (Bea)");
  EXPECT_EQ(TextOf("BriefingText"), levels.levels[1].brief);
}

TEST_F(LevelSceneTest, ADayNotClosedInTimeIsLostWithItsReason) {
  StartScene();
  // LevelTime holds the seconds left. Setting it to 5 and running 6 seconds takes the clock past
  // its end without playing through all ten minutes.
  Controller().Progress.LevelTime = 5;  // the last seconds of the day
  world.RunFor(6.0);
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameLoose);
  EXPECT_STREQ(TBK_GameController::ToString(Controller().outcome()), "lost");
  EXPECT_TRUE(Shown("ReasonPanel"));
  // Running out of time is the first entry in the list of reasons, so the order of that list
  // matters here.
  EXPECT_EQ(TextOf("ReasonText"), levels.reasons[0].reason);
  world.RunFor(3.0);
  EXPECT_TRUE(Shown("LevelFailed"));
  EXPECT_FALSE(Shown("RewardsPanel"));
  EXPECT_EQ(SaveFile()["Level"], 1);
  ASSERT_TRUE(player.Press("FailedRetryButton"));
  EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::GamePlay);
  EXPECT_TRUE(world.RunUntil([] { return engine::SceneManager::GetActiveScene().name == "LoadingScreen"; }, 5.0));
}

TEST_F(LevelSceneTest, PauseMenuStopsTheClockAndHomeLeadsBack) {
  StartScene();
  ASSERT_TRUE(player.Press("PauseButton"));
  EXPECT_TRUE(Shown("PauseScreen"));
  const int left = Controller().Progress.LevelTime;
  world.RunFor(3.0);
  EXPECT_EQ(Controller().Progress.LevelTime, left);
  ASSERT_TRUE(player.Press("ResumeButton"));
  EXPECT_FALSE(Shown("PauseScreen"));
  // The home button belongs to the pause screen, which was closed by resuming, so the screen is
  // opened again first.
  ASSERT_TRUE(player.Press("PauseButton"));
  ASSERT_TRUE(player.Press("PauseHomeButton"));
  EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::MainMenu);
  EXPECT_TRUE(world.RunUntil([] { return engine::SceneManager::GetActiveScene().name == "LoadingScreen"; }, 5.0));
}

TEST_F(LevelSceneTest, EscapeTogglesThePauseMenuButNotOverTheBriefing) {
  // One tap is a press and a release with a step after each, so the game sees the key go down and
  // come up, and the next tap starts with the key up.
  auto tapEscape = [this] {
    world.input().SetKey(engine::KeyCode::Escape, true);
    world.Step();
    world.input().SetKey(engine::KeyCode::Escape, false);
    world.Step();
  };
  engine::SceneManager::LoadScene("GamePlay");
  world.RunFrames(2);
  ASSERT_TRUE(Shown("LevelBrief"));
  tapEscape();
  EXPECT_FALSE(Shown("PauseScreen")) << "the briefing covers the pause button";
  ASSERT_TRUE(player.Press("BriefStartButton"));
  tapEscape();
  EXPECT_TRUE(Shown("PauseScreen"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
  tapEscape();
  EXPECT_FALSE(Shown("PauseScreen"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
}

TEST_F(LevelSceneTest, TheSettingsPanelPausesTheDayUntilItCloses) {
  StartScene();
  ASSERT_TRUE(player.Press("SettingsButton"));
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
  // The paused and the running scale are read from TBKSettings, so changing the values there does
  // not break the test.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), PelkoLabs::Tobok::Settings::TBKSettings::GetPauseTimeScale());
  ASSERT_TRUE(player.Press("DiscardButton"));
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), PelkoLabs::Tobok::Settings::TBKSettings::GetDefaultTimeScale());
}

TEST_F(LevelSceneTest, TheFirstDaysTutorialIsOneObjectiveAndDoesNotWinTheDay) {
  ASSERT_EQ(levels.levels[0].tutorial.size(), 3u);
  NewSession();
  engine::SceneManager::LoadScene("GamePlay");
  world.Step();
  world.Step();
  // The whole tutorial counts as one objective and closing the club as the other: 2 at the start,
  // 1 after the third "Got it!", and the day is won when the last one is reported.
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  world.RunFor(2.0);
  EXPECT_FALSE(Shown("TutorialPanel")) << "the tutorial waits for the briefing";
  ASSERT_TRUE(player.Press("BriefStartButton"));
  engine::GameObject* coins = engine::GameObject::Find("CoinsPanel");
  ASSERT_NE(coins, nullptr);
  // The tutorial moves its targets under TutorialPanel to lift them. The parent and the place
  // among the siblings are kept here to prove later that the coins panel went back exactly where
  // it was, not merely to the end of its old parent's children.
  engine::Transform* hudParent = coins->transform().parent();
  const int hudPlace = coins->transform().GetSiblingIndex();
  for (const auto& step : levels.levels[0].tutorial) {
    ASSERT_TRUE(world.RunUntil([this] { return Shown("TutorialPanel"); }, 3.0)) << step.text;
    EXPECT_TRUE(Shown(step.target.c_str())) << step.target << " is lifted above the dimming";
    EXPECT_EQ(engine::GameObject::Find(step.target)->transform().parent()->gameObject().name(), "TutorialPanel");
    ASSERT_TRUE(player.PressLabelled("Got it!"));
  }
  EXPECT_EQ(coins->transform().parent(), hudParent);
  EXPECT_EQ(coins->transform().GetSiblingIndex(), hudPlace);
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
  EXPECT_EQ(Controller().outcome(), TBK_GameController::Outcome::None) << "the tutorial alone does not win the day";
  EXPECT_EQ(TextOf("ObjectiveText"), levels.levels[0].instruction);
  GameManager::Instance().ObjectiveComplete();  // the club closed after the shift
  world.RunFor(3.5);
  EXPECT_STREQ(TBK_GameController::ToString(Controller().outcome()), "won");
}

TEST_F(LevelSceneTest, TheMenusLeadIntoTheChosenDayWithTheChosenCharacter) {
  // With day 4 reached, day 3 is open to choose, and that is also far enough for Bea, although the
  // save marks only the first character with true.
  Save().Level = 4;
  Save().PlayersData = {PelkoLabs::Tobok::Generic::PlayerData(true), PelkoLabs::Tobok::Generic::PlayerData(false),
                        PelkoLabs::Tobok::Generic::PlayerData(false)};
  auto reach = [&](const char* scene) {
    return world.RunUntil([&] { return engine::SceneManager::GetActiveScene().name == scene; }, 10.0);
  };
  engine::SceneManager::LoadScene("MainMenu");
  world.Step();
  world.Step();
  ASSERT_TRUE(player.Press("LevelsButton"));
  ASSERT_TRUE(reach("LevelSelection"));
  world.Step();
  ASSERT_TRUE(player.Press("3"));
  ASSERT_TRUE(player.Press("NextButton"));
  ASSERT_TRUE(reach("PlayerSelection"));
  world.Step();
  ASSERT_TRUE(player.Press("NextPlayerButton"));  // Bea: unlocked by reaching day 3
  ASSERT_TRUE(player.Press("PlayLevelButton"));
  ASSERT_TRUE(reach("LoadingScreen"));
  ASSERT_TRUE(reach("GamePlay"));
  world.Step();
  auto& gm = GameManager::Instance();
  EXPECT_EQ(gm.CurrentLevel, 3);
  EXPECT_EQ(gm.CurrentPlayer, 2);
  // Days count from 1 and the list from 0: day 3 has its text in levels[2].
  EXPECT_EQ(TextOf("BriefingText"), levels.levels[2].brief);
  EXPECT_EQ(Controller().Setup.MainPlayer->name(), "Player (Bea)");
}

}  // namespace
