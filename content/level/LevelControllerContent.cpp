/*
 * Builds the gameplay scene's TBK_GameController object from the loaded level configuration.
 * AddLevelController clears away objects tagged "Player", then creates the panels, the characters,
 * the level data, the tutorials and the camera follower inside one construction block. The helpers
 * above it each turn one piece of configuration into controller data and often create scene
 * objects on the way, and Populate gathers those pieces into the controller. RegisterLevelContent
 * is separate from the scene build: it registers the character templates and links the screen
 * services.
 */
#include "content/level/LevelControllerContent.h"

#include <string>

#include "club/camera/PlayerCamera.h"
#include "content/level/ActivePlayerCamera.h"
#include "content/level/DayLengthCheck.h"
#include "content/level/DayTutorial.h"
#include "content/level/GamePlayPanels.h"
#include "content/level/LevelCharacters.h"
#include "content/level/LevelConfig.h"
#include "content/level/LevelWidgets.h"
#include "content/level/ScreenServiceLinks.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Button.h"
#include "kit/level/TBK_GameController.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using namespace PelkoLabs::Tobok::Controllers;
using PelkoLabs::Tobok::Generic::CurrencyTypes;
using PelkoLabs::Tobok::Generic::GameMode;
using PelkoLabs::Tobok::Generic::Scenes;

namespace {

// The " Spawns" object gets no parent, so switching a level's own object off leaves its spawn
// point alone. Position and yaw come from the shared configuration, so every level, the survival
// day and the sandbox start at the same place; only the owner's name differs, as in "Sandbox
// Spawns".
Transform* SpawnPoint(const std::string& owner, const LevelControllerConfig& config) {
  GameObject* spawns = GameObject::Create(owner + " Spawns");
  GameObject* point = GameObject::Create("PrimarySpawn", &spawns->transform());
  point->transform().SetPositionAndRotation(config.spawnPosition, engine::Quaternion::Euler(0, config.spawnYaw, 0));
  return &point->transform();
}

// A slowly noticeable beacon over the place where the day's objective is done.
GameObject* ObjectiveMarker(Transform* parent, const LevelControllerConfig& config) {
  // As a child of the level's object, the marker can be seen only while that object is active.
  GameObject* marker = GameObject::Create("ObjectiveMarker", parent);
  marker->transform().SetPosition(config.objectiveMarkerPosition);
  auto* mesh = marker->AddComponent<engine::MeshFilter>();
  mesh->mesh = engine::PrimitiveType::Sphere;
  mesh->size = {0.4f, 0.4f, 0.4f};
  auto material = engine::Material::Create("ObjectiveMarker", {1, 0.85f, 0.1f, 1});
  material->emissionColor = {0.6f, 0.5f, 0.05f, 1};
  marker->AddComponent<engine::MeshRenderer>()->materials = {material};
  return marker;
}

// An unknown currency logs a warning but does not drop the reward: its conditions are still
// copied, so the result has one entry for each configured reward, in the same order.
std::vector<RewardData> Rewards(const LevelConfigEntry& entry) {
  std::vector<RewardData> rewards;
  for (const RewardConfig& r : entry.rewards) {
    RewardData data;
    if (!PelkoLabs::Tobok::Generic::TryParse(r.currency, data.RewardType))
      engine::Debug::LogWarning("Level configuration: unknown reward currency \"" + r.currency + "\"; using Coins");
    // The share range is nested and the amount follows it: minShare 0.5, maxShare 1 and amount 100
    // become {{0.5, 1}, 100}.
    for (const RewardConditionConfig& c : r.conditions)
      data.RewardConditions.push_back({{c.minShare, c.maxShare}, c.amount});
    rewards.push_back(std::move(data));
  }
  return rewards;
}

// Serves the numbered days and the survival day alike. Each call creates new scene objects
// (holder, spawn point and marker), so call it once per level. The result has exactly one
// objective.
LevelData Level(const LevelConfigEntry& entry, const LevelControllerConfig& config) {
  LevelData level;
  level.LevelName = entry.name;
  GameObject* holder = GameObject::Create(entry.name);
  level.LevelObject = holder;
  level.LevelBrief = entry.brief;
  level.PrimaryPlayer = {entry.player, SpawnPoint(entry.name, config)};
  ObjectivesInfo objective;
  objective.Instruction = entry.instruction;
  objective.ObjectiveMarker = ObjectiveMarker(&holder->transform(), config);
  level.Objectives.push_back(std::move(objective));
  level.EnableTimer = entry.timer;
  level.Minutes = entry.minutes;
  level.Seconds = entry.seconds;
  level.LevelRewards = Rewards(entry);
  // Read from the converted list, so this must come after LevelRewards is filled. A level
  // configured without rewards has them switched off.
  level.EnableRewards = !level.LevelRewards.empty();
  return level;
}

// Appends to the levels, sandbox tasks and reasons without clearing them, so a second call on the
// same controller would double them. Interface and Setup.Players are not touched here;
// AddLevelController fills those.
void Populate(TBK_GameController& c, const LevelControllerConfig& config) {
  c.Exits.PreviousScene = Scenes::MainMenu;
  c.Exits.NextScene = Scenes::GamePlay;
  c.Exits.EnableLoadingScreen = config.enableLoadingScreen;
  c.Setup.ModeType = GameMode::LevelMode;
  c.Setup.StartLevel = config.startLevel;
  c.Setup.DeactivateOnStart = true;
  c.Modes.EnableBriefing = config.enableBriefing;
  c.Modes.EnableSurvivalBriefing = config.enableSurvivalBriefing;
  c.Modes.EnableSandboxBriefing = config.enableSandboxBriefing;
  c.Results.EnableReason = true;
  c.Results.GameWinDelay = config.gameWinDelay;
  c.Results.GameLooseDelay = config.gameLooseDelay;

  // The controller's own message speaks of an editor; say which file was looked for.
  if (config.levels.empty())
    engine::Debug::LogError("No levels defined: " + engine::Resources::AssetPath(LevelControllerConfig::kFileName).string() +
                            " is missing or has no \"levels\"");
  // Keeps the configuration's order, because AddLevelController later pairs levels and entries by
  // index to add the tutorials.
  for (const LevelConfigEntry& entry : config.levels) c.Modes.Levels.push_back(Level(entry, config));
  c.Modes.SurvivalLevel = Level(config.survival, config);

  auto& sandbox = c.Modes.SandboxLevel;
  sandbox.TaskSequence = config.sandbox.random ? Sequences::Random : Sequences::Sequential;
  sandbox.GameplayMinutes = config.sandbox.gameplayMinutes;
  sandbox.PrimaryPlayer = {config.sandbox.player, SpawnPoint("Sandbox", config)};
  // Each task gets an empty object of its own beside its brief. Names count from 1, so tasks[0]
  // belongs to "Sandbox Task 1".
  for (std::size_t i = 0; i < config.sandbox.tasks.size(); ++i)
    sandbox.TaskData.push_back(
        {GameObject::Create("Sandbox Task " + std::to_string(i + 1)), config.sandbox.tasks[i].brief});

  for (std::size_t i = 0; i < config.reasons.size(); ++i)
    c.Results.Reasons.push_back({level::widgets::BadgeSprite("Reason" + std::to_string(i), config.reasons[i].iconColor),
                                 config.reasons[i].reason});
}

}  // namespace

// The configuration is loaded here and again in AddLevelController, so the two functions share no
// state through it.
void RegisterLevelContent() {
  const LevelControllerConfig config = LevelControllerConfig::Load();
  level::RegisterCharacterTemplates(config);
  level::LinkScreenServices();
}

// Old players are destroyed immediately, before any character is spawned, so the two sets never
// stand in the scene together.
GameObject* AddLevelController() {
  const LevelControllerConfig config = LevelControllerConfig::Load();
  // The level's characters take the place of the single player the club's scene builds.
  for (GameObject* stray : GameObject::FindGameObjectsWithTag("Player")) engine::DestroyImmediate(stray);
  // The controller wakes, and initialises the level, only once all of its data is in place.
  engine::World& world = engine::World::Current();
  // Must stay paired with EndConstruction below. There is no return between the two, and an early
  // one would leave construction open.
  world.BeginConstruction();
  GameObject* obj = GameObject::Create("GameController");
  obj->SetTag(TBK_GameController::kTag);
  auto* controller = obj->AddComponent<TBK_GameController>();

  // The panels come before the characters because each character's controls are added to them, and
  // the briefing's button is looked up in them further down.
  level::LevelPanels panels = level::BuildLevelPanels(*controller);
  controller->Interface = panels.ui;
  for (std::size_t i = 0; i < config.characters.size(); ++i) {
    GameObject* character = level::SpawnCharacter(config, static_cast<int>(i));
    controller->Setup.Players.push_back(
        {character, level::AddCharacterControls(panels, config.characters[i].name, config.characters[i].color)});
  }
  Populate(*controller, config);
  // The search includes inactive objects, since the briefing panel may be hidden at this point.
  // The pointer is null when briefings are off or there is no briefing panel, and AddDayTutorial
  // is still called with it.
  engine::Button* briefStart =
      config.enableBriefing && panels.ui.LevelBrief ? panels.ui.LevelBrief->GetComponentInChildren<engine::Button>(true) : nullptr;
  // Needs Populate to have run, as it fills Modes.Levels. The second bound keeps the index valid
  // for both lists.
  for (std::size_t i = 0; i < config.levels.size() && i < controller->Modes.Levels.size(); ++i)
    level::AddDayTutorial(controller->Modes.Levels[i], config.levels[i], briefStart);

  auto* follow = obj->AddComponent<level::ActivePlayerCamera>();
  follow->controller = controller;
  follow->playerCamera = engine::FindObjectOfType<PlayerCamera>(true);
  // The camera starts on the first configured character. With no characters configured, Follow is
  // not called at all.
  if (!controller->Setup.Players.empty()) follow->Follow(controller->Setup.Players.front().PlayerObject.get());
  obj->AddComponent<level::DayLengthCheck>();
  world.EndConstruction();
  return obj;
}

}  // namespace content
