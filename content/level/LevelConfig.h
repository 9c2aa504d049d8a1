#pragma once
// The designer's data of the gameplay scene's level controller, read from "level.json" in the
// assets folder: the ten club days, the survival day, the sandbox tasks, the game-over reasons and
// the three player characters. A key left out keeps the default below.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace content {

struct RewardConditionConfig {
  float minShare = 0;  // percent of the level's time left, both ends included
  float maxShare = 100;
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    v("minShare", minShare);
    v("maxShare", maxShare);
    v("amount", amount);
  }
};

struct RewardConfig {
  std::string currency = "Coins";  // "Coins" or "Gems"
  std::vector<RewardConditionConfig> conditions;
  template <class V>
  void Fields(V& v) {
    v("currency", currency);
    v("conditions", conditions);
  }
};

// One instruction of a day's tutorial: its text and the HUD element it talks about (by name).
struct TutorialStepConfig {
  std::string text;
  std::string target;
  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("target", target);
  }
};

struct LevelConfigEntry {
  std::string name;
  std::string brief;
  std::string instruction = "Run the club through the day, then close it";
  int player = 0;  // 0-based character
  bool timer = true;
  int minutes = 10;
  int seconds = 0;
  std::vector<RewardConfig> rewards;
  // A tutorial at the start of the day, counted as the day's first objective.
  std::string tutorialInstruction = "Follow the tutorial";
  std::vector<TutorialStepConfig> tutorial;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("brief", brief);
    v("instruction", instruction);
    v("player", player);
    v("timer", timer);
    v("minutes", minutes);
    v("seconds", seconds);
    v("rewards", rewards);
    v("tutorialInstruction", tutorialInstruction);
    v("tutorial", tutorial);
  }
};

struct SandboxTaskConfig {
  std::string brief;
  template <class V>
  void Fields(V& v) {
    v("brief", brief);
  }
};

struct SandboxConfig {
  bool random = false;
  float gameplayMinutes = 4.0f;
  int player = 0;
  std::vector<SandboxTaskConfig> tasks;
  template <class V>
  void Fields(V& v) {
    v("random", random);
    v("gameplayMinutes", gameplayMinutes);
    v("player", player);
    v("tasks", tasks);
  }
};

struct ReasonConfig {
  std::string reason;
  engine::Color iconColor{1, 0.3f, 0.2f, 1};
  template <class V>
  void Fields(V& v) {
    v("reason", reason);
    v("iconColor", iconColor);
  }
};

struct CharacterConfig {
  std::string name;
  engine::Color color{0.9f, 0.55f, 0.25f, 1};
  float moveSpeed = 3.5f;
  // The player selection screen: how the character is unlocked ("None", "LevelBased",
  // "VirtualItem", "CurrencyItem", "VirtualOrCurrencyItem"), its coin price or the level it needs,
  // the text shown while it is locked, and its attribute bars (0..100, in the order of
  // PlayerSelectionConfig's attribute names).
  std::string purchaseType = "None";
  int price = 0;
  int levelRequired = 0;
  std::string info;
  std::vector<int> attributes;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("color", color);
    v("moveSpeed", moveSpeed);
    v("purchaseType", purchaseType);
    v("price", price);
    v("levelRequired", levelRequired);
    v("info", info);
    v("attributes", attributes);
  }
};

struct LevelControllerConfig {
  static constexpr const char* kFileName = "level.json";

  float gameWinDelay = 1.5f;
  float gameLooseDelay = 1.5f;
  bool enableLoadingScreen = true;
  bool enableBriefing = true;
  bool enableSurvivalBriefing = true;
  bool enableSandboxBriefing = true;
  int startLevel = 1;
  engine::Vector3 spawnPosition{8, 0, 0};  // in front of the club, facing it
  float spawnYaw = -90.0f;
  float characterRadius = 0.35f;
  float characterHeight = 1.8f;
  engine::Vector3 cameraTargetOffset{0, 1.6f, 0};
  engine::Vector3 objectiveMarkerPosition{-0.8f, 3.0f, 0};  // over the club's open/close point
  std::vector<CharacterConfig> characters;
  std::vector<std::string> attributeNames;  // the player selection screen's bars
  std::vector<LevelConfigEntry> levels;
  LevelConfigEntry survival;
  SandboxConfig sandbox;
  std::vector<ReasonConfig> reasons;

  template <class V>
  void Fields(V& v) {
    v("gameWinDelay", gameWinDelay);
    v("gameLooseDelay", gameLooseDelay);
    v("enableLoadingScreen", enableLoadingScreen);
    v("enableBriefing", enableBriefing);
    v("enableSurvivalBriefing", enableSurvivalBriefing);
    v("enableSandboxBriefing", enableSandboxBriefing);
    v("startLevel", startLevel);
    v("spawnPosition", spawnPosition);
    v("spawnYaw", spawnYaw);
    v("characterRadius", characterRadius);
    v("characterHeight", characterHeight);
    v("cameraTargetOffset", cameraTargetOffset);
    v("objectiveMarkerPosition", objectiveMarkerPosition);
    v("characters", characters);
    v("attributeNames", attributeNames);
    v("levels", levels);
    v("survival", survival);
    v("sandbox", sandbox);
    v("reasons", reasons);
  }

  // The file's values over the defaults; a missing or broken file warns and gives the defaults.
  // Out-of-range values are refused (see CheckRanges).
  static LevelControllerConfig Load();
  // Refuses each value the game cannot run with: one error naming the file and the key, and the
  // key's default in its place. Returns the number refused.
  int CheckRanges();
};

}  // namespace content
