// The session-wide game manager: creation of the run-wide objects, the one-time save load, the
// objective and outcome forwarding to the level controller.
#include "kit/GameManager.h"

#include <gtest/gtest.h>

#include "kit/FadeSystem.h"
#include "kit/LevelController.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "mediation/Vantor.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::LevelController;
using PelkoLabs::Tobok::Generic::GameState;
using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Generic::Scenes;

namespace {

// Records what the manager forwards and does nothing with it, so a test can read back the number,
// order and arguments of the calls.
struct FakeLevelController : LevelController {
  std::vector<int> statusChecks;
  int tasks = 0, days = 0;
  std::vector<std::pair<int, bool>> switches;
  void CheckLevelStatus(int reason) override { statusChecks.push_back(reason); }
  void TaskComplete() override { ++tasks; }
  void DayComplete() override { ++days; }
  void SwitchPlayer(int index, bool active) override { switches.emplace_back(index, active); }
};

class GameManagerTest : public gc_test::WorldTest {
 protected:
  // Gives the object GameController as both name and tag. The tests that expect forwarding call
  // this first; the one that leaves it out gets an error log for each call. The object owns the
  // returned component.
  FakeLevelController* AddLevelController() {
    auto* obj = GameObject::Create("GameController");
    obj->SetTag("GameController");
    return obj->AddComponent<FakeLevelController>();
  }
  static int CountNamed(const std::string& name) {
    int n = 0;
    // Each comparison adds 0 or 1, so only exact name matches are counted, not components of that
    // type.
    for (GameObject* o : World::Current().AllObjects(true)) n += o->name() == name;
    return n;
  }
  // Keeps the save file of each test in a folder of its own; the save test looks for
  // SavedGame.json here.
  gc_test_support::TempDataDir dataDir;
};

TEST_F(GameManagerTest, FirstAccessCreatesTheRunWideObjectsOnce) {
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(&GameManager::Instance(), &gm);
  EXPECT_EQ(CountNamed("FadeSystem"), 1);
  EXPECT_EQ(CountNamed("Vantor"), 1);
  // Must stop the test on null, because the next line dereferences the pointer.
  ASSERT_NE(PelkoLabs::Vantor::Vantor::Instance(), nullptr);
  EXPECT_FALSE(PelkoLabs::Vantor::Vantor::Instance()->IsInitialized);
  // Both survive a scene load.
  SceneManager::Register("Other", [] {});
  SceneManager::LoadScene("Other");
  // Counts again only after a full frame, so objects lost or made twice during the load would
  // show.
  world.Step();
  EXPECT_EQ(CountNamed("FadeSystem"), 1);
  EXPECT_EQ(CountNamed("Vantor"), 1);
}

TEST_F(GameManagerTest, AMediationObjectPlacedInTheSceneIsKept) {
  // Has to exist before the first Instance() call, which otherwise makes an object named "Vantor"
  // itself. The counts go by object name, so 0 means no second one was made.
  GameObject::Create("PlacedByScene")->AddComponent<PelkoLabs::Vantor::Vantor>();
  GameManager::Instance();
  EXPECT_EQ(CountNamed("Vantor"), 0);
  EXPECT_EQ(CountNamed("PlacedByScene"), 1);
}

TEST_F(GameManagerTest, DirectStartDefaults) {
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.SessionStartScene, Scenes::GamePlay);
  EXPECT_EQ(gm.NextSceneToLoad, Scenes::SplashScreen);
  EXPECT_EQ(gm.CurrentLevel, 1);
  EXPECT_EQ(gm.CurrentPlayer, 1);
  EXPECT_EQ(gm.Objectives, 1);
  EXPECT_EQ(gm.SandboxLevel, 0);
  EXPECT_EQ(gm.CurrentGameState, GameState::None);
}

// A listener that takes itself off the event on its first call, so inits stays at 1 however often
// the event is raised.
struct Screen {
  int inits = 0;
  void OnInit() {
    // Leaves the event while the event is still calling its handlers, so removal during a call has
    // to work.
    GameManager::Instance().OnGameInitialized.Remove(this, &Screen::OnInit);
    ++inits;
  }
};

TEST_F(GameManagerTest, SaveRecordIsLoadedOncePerProcessAndEachScreenInitialisesOnce) {
  GameManager& gm = GameManager::Instance();
  Screen first, second;
  gm.OnGameInitialized.Add(&first, &Screen::OnInit);
  gm.InitializeGame();
  ASSERT_TRUE(SaveData::Instance);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "SavedGame.json"));
  SaveData::Instance->Coins = 7;  // in memory only: a reload would bring back the file's value
  // Joins after the first initialisation. Its single call comes from the second InitializeGame,
  // which shows that the event is raised again although the record is not loaded again.
  gm.OnGameInitialized.Add(&second, &Screen::OnInit);
  gm.InitializeGame();
  gm.InitializeGame();
  EXPECT_EQ(SaveData::Instance->Coins, 7);
  EXPECT_EQ(first.inits, 1);
  EXPECT_EQ(second.inits, 1);
}

TEST_F(GameManagerTest, ObjectiveCompleteCountsDownAndAsksTheControllerToCheck) {
  // From 2 and 1 the count drops by one. At 0 it stays but the controller is still asked to check,
  // and at -1 nothing happens at all.
  struct Case {
    int before, after;
    std::size_t checks;
  } cases[] = {{2, 1, 1}, {1, 0, 1}, {0, 0, 1}, {-1, -1, 0}};
  FakeLevelController* gc = AddLevelController();
  GameManager& gm = GameManager::Instance();
  for (const auto& c : cases) {
    // The fake keeps adding to its list, so it is emptied to count this case alone.
    gc->statusChecks.clear();
    gm.Objectives = c.before;
    gm.ObjectiveComplete();
    EXPECT_EQ(gm.Objectives, c.after) << "from " << c.before;
    EXPECT_EQ(gc->statusChecks.size(), c.checks) << "from " << c.before;
    if (c.checks) {
      // A finished objective passes reason 0, while GameLoose passes on the reason it was given.
      EXPECT_EQ(gc->statusChecks[0], 0);
    }
  }
}

TEST_F(GameManagerTest, LossAndDayCompleteAreReportedOnce) {
  FakeLevelController* gc = AddLevelController();
  GameManager& gm = GameManager::Instance();
  LogCapture log;
  gm.GameLoose(2);
  gm.GameLoose(2);
  EXPECT_EQ(gc->statusChecks, (std::vector<int>{2}));
  EXPECT_EQ(gm.CurrentGameState, GameState::GameLoose);
  EXPECT_EQ(log.Count("Game loose is being called multiple times !"), 1);

  // The state is GameLoose at this point, and the first call still goes through. Only the repeat,
  // made when the state is already GameWin, is stopped with a warning.
  gm.DayComplete();
  gm.DayComplete();
  EXPECT_EQ(gc->days, 1);
  EXPECT_EQ(gm.CurrentGameState, GameState::GameWin);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Day Complete is being called multiple times !"));
}

TEST_F(GameManagerTest, ForwardsTasksPlayerSwitchesAndTimerStates) {
  FakeLevelController* gc = AddLevelController();
  GameManager& gm = GameManager::Instance();
  gm.TaskComplete();
  gm.SwitchPlayer(3, true);
  EXPECT_EQ(gc->tasks, 1);
  EXPECT_EQ(gc->switches, (std::vector<std::pair<int, bool>>{{3, true}}));
  gm.PauseTimer();
  EXPECT_EQ(gm.CurrentGameState, GameState::GamePaused);
  gm.ResumeTimer();
  EXPECT_EQ(gm.CurrentGameState, GameState::GameResumed);
}

TEST_F(GameManagerTest, WithoutALevelControllerForwardingLogsTheCall) {
  GameManager& gm = GameManager::Instance();
  LogCapture log;
  gm.ObjectiveComplete();
  gm.TaskComplete();
  gm.SwitchPlayer(1, true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager.ObjectiveComplete: no level controller"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager.TaskComplete: no level controller"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager.SwitchPlayer: no level controller"));
  // The count falls from its starting 1 to 0 even though no controller was there to be told.
  EXPECT_EQ(gm.Objectives, 0);
}

}  // namespace

#include "kit/TBK_Demo.h"

namespace {

TEST_F(GameManagerTest, DemoButtonsForwardAndTheStoreIsOptional) {
  FakeLevelController* gc = AddLevelController();
  auto* demo = GameObject::Create("Demo")->AddComponent<PelkoLabs::Tobok::Controllers::TBK_Demo>();
  // The button gives only an index; the controller receives it with active set to true.
  demo->SwitchPlayer(2);
  demo->GameLoose(1);
  EXPECT_EQ(gc->switches, (std::vector<std::pair<int, bool>>{{2, true}}));
  EXPECT_EQ(gc->statusChecks, (std::vector<int>{1}));
  LogCapture log;
  demo->OpenStore();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "StoreManager Instace not found !"));
  int opened = 0;
  // Set on the class rather than on this object. Once it holds a function, OpenStore calls it.
  PelkoLabs::Tobok::Controllers::TBK_Demo::StoreOpener = [&] { ++opened; };
  demo->OpenStore();
  EXPECT_EQ(opened, 1);
}

}  // namespace
