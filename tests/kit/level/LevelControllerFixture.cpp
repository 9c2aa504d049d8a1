/*
 * Builds the gameplay scene in code and drives it for the level tests. SetUp registers Build under
 * "GamePlay", so each load of that name runs it again and leaves controller and uiRoot pointing at
 * the newest scene. A test sets configure first, then calls LoadLevelScene, then acts through the
 * controller or the game manager. TearDown takes back what SetUp put into state that outlives the
 * fixture.
 */
#include "tests/kit/level/LevelControllerFixture.h"

#include "content/kit/Faders.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace level_test {

using engine::GameObject;
using engine::Vector3;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Settings::TBKSettings;

void LevelControllerTest::SetUp() {
  TBKSettings::Instance().PauseTimeScale = kPause;
  content::RegisterFaders();
  // The callback holds this, so the entry must not outlive the fixture; TearDown clears the
  // registry for that reason.
  engine::SceneManager::Register("GamePlay", [this] { Build(); });
  // The other scenes hold a single object, such as "MainMenuRoot". The captured pointer is to a
  // string literal, so it stays valid after the loop.
  for (const char* name : {"LoadingScreen", "MainMenu", "LevelSelection", "PlayerSelection"})
    engine::SceneManager::Register(name, [name] { GameObject::Create(std::string(name) + "Root"); });

  GameManager::Instance();
  SharedUtils::EnableLogs = true;  // the kit channel's messages are part of what is checked
  auto* standIn = GameObject::Create("SFXController")->AddComponent<SoundControllerStandIn>();
  // Tests load their scene after SetUp, and this object has to survive that load to remain the
  // registered controller.
  engine::DontDestroyOnLoad(&standIn->gameObject());
  GameManager::Instance().RegisterSFXController(standIn);
  ScreenServices::SetSound(&sound);
}

void LevelControllerTest::TearDown() {
  // The doubles die before the world, whose level controller still unsubscribes from them while
  // it is destroyed: withdraw them first.
  ScreenServices::SetSound(nullptr);
  // SetUp installs no settings service; this drops one that a test may have set.
  ScreenServices::SetSettings(nullptr);
  engine::SceneManager::ClearRegistry();
}

void LevelControllerTest::LoadLevelScene() {
  engine::SceneManager::LoadScene("GamePlay");
  world.Step();
  world.Step();
  // ASSERT_TRUE returns from this helper only; the calling test goes on running.
  ASSERT_TRUE(controller) << "the scene has no level controller";
}

// The marker is named after the instruction, so equal instructions give equal names: the three
// levels each have a "Marker Close the club", told apart by its parent.
ObjectivesInfo LevelControllerTest::Objective(const std::string& instruction, engine::Transform* parent) {
  ObjectivesInfo info;
  info.Instruction = instruction;
  info.ObjectiveMarker = GameObject::Create("Marker " + instruction, parent);
  return info;
}

engine::Transform* LevelControllerTest::Point(const std::string& name, Vector3 position, engine::Transform* parent) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetPosition(position);
  return &obj->transform();
}

// Needs uiRoot, which is why Build sets that before it asks for a panel or label.
GameObject* LevelControllerTest::Panel(const std::string& name) { return GameObject::Create(name, uiRoot); }

engine::Text* LevelControllerTest::Label(const std::string& name) { return Panel(name)->AddComponent<engine::Text>(); }

void LevelControllerTest::Build() {
  uiRoot = &GameObject::Create("GamePlayUI")->transform();
  GameObject* obj = GameObject::Create("GameController");
  obj->SetTag(TBK_GameController::kTag);
  auto* c = obj->AddComponent<TBK_GameController>();
  controller = c;
  c->Exits.PreviousScene = Scenes::MainMenu;
  c->Exits.NextScene = Scenes::GamePlay;
  // Tests wait fixed times, such as 1.1 and then 1.0 seconds, that are tied to these delays;
  // change them together.
  c->Results.GameWinDelay = 1.0f;
  c->Results.GameLooseDelay = 1.0f;
  // A shown brief slows time to kPause, and Play counts game seconds only at the default scale, so
  // a test that wants a brief turns it on in configure.
  c->Modes.EnableBriefing = false;
  c->Modes.EnableSurvivalBriefing = false;
  c->Modes.EnableSandboxBriefing = false;

  GamePlayUI& ui = c->Interface;
  ui.PauseScreen = Panel("PauseScreen");
  ui.LevelBrief = Panel("LevelBrief");
  ui.LevelComplete = Panel("LevelComplete");
  ui.LevelFailed = Panel("LevelFailed");
  ui.GameComplete = Panel("GameComplete");
  ui.RewardsPanel = Panel("RewardsPanel");
  ui.RewardsText = {Label("Reward0"), Label("Reward1")};
  ui.ReasonPanel = Panel("ReasonPanel");
  ui.ReasonIcon = Panel("ReasonIcon")->AddComponent<engine::Image>();
  ui.ReasonText = Label("ReasonText");
  ui.GameTimer = Panel("GameTimer");
  ui.TimerText = Label("TimerText");
  ui.BriefingText = Label("BriefingText");
  // The text sits under a parent of its own because the survival test checks that the whole line
  // is hidden, not just the text.
  GameObject* objectiveLine = Panel("ObjectiveLine");
  ui.ObjectiveText = GameObject::Create("ObjectiveText", &objectiveLine->transform())->AddComponent<engine::Text>();

  for (int i = 1; i <= 3; ++i) {
    GameObject* player = GameObject::Create("Player" + std::to_string(i));
    player->SetTag("Player");
    GameObject* controls = Panel("Controls" + std::to_string(i));
    c->Setup.Players.push_back({player, controls->AddComponent<engine::CanvasGroup>()});
  }

  // Counts from 1 so that names match the level numbers in reports, while level n is stored at
  // index n - 1. Its spawn point is at x = n: level 2 starts at (2, 0, 0).
  for (int n = 1; n <= 3; ++n) {
    LevelData level;
    level.LevelName = "Level " + std::to_string(n);
    level.LevelObject = GameObject::Create("LevelObject" + std::to_string(n));
    level.LevelBrief = "Brief of level " + std::to_string(n);
    engine::Transform* spawns = &GameObject::Create("Spawns" + std::to_string(n))->transform();
    level.PrimaryPlayer = {0, Point("Primary" + std::to_string(n), {float(n), 0, 0}, spawns)};
    level.Objectives.push_back(Objective("Close the club", &level.LevelObject->transform()));
    c->Modes.Levels.push_back(std::move(level));
  }

  c->Modes.SurvivalLevel.LevelName = "Survival";
  c->Modes.SurvivalLevel.LevelObject = GameObject::Create("SurvivalObject");
  c->Modes.SurvivalLevel.LevelBrief = "Survive the day";
  // Levels spawn along x, survival at z = 9 and sandbox at z = -9, so a character's position tells
  // which mode placed it.
  c->Modes.SurvivalLevel.PrimaryPlayer = {0, Point("SurvivalSpawn", {0, 0, 9}, nullptr)};
  c->Modes.SurvivalLevel.Objectives.push_back({"Survive", nullptr, {}});

  for (int t = 1; t <= 3; ++t)
    c->Modes.SandboxLevel.TaskData.push_back(
        {GameObject::Create("Task" + std::to_string(t)), "Task " + std::to_string(t)});
  c->Modes.SandboxLevel.PrimaryPlayer = {0, Point("SandboxSpawn", {0, 0, -9}, nullptr)};

  c->Results.Reasons = {{nullptr, "Time is up!"}, {nullptr, "The club burnt down!"}};

  // Runs last so that a test's changes win over the defaults above and can use the finished
  // panels, players and levels.
  if (configure) configure(*c);
}

}  // namespace level_test
