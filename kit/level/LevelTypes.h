#pragma once
// What a designer authors for the level controller of a gameplay scene: levels, their objectives,
// rewards and spawn points, the survival level, the sandbox tasks and day clock, game-over reasons.
#include <memory>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEvent.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Sprite;
}

namespace PelkoLabs::Tobok::Controllers {

struct PlayerSpawn {
  int PlayerIndex = 0;  // 0-based index into the controller's Players
  engine::Ref<engine::Transform> SpawnPoint;
};

struct ItemSpawner {
  engine::Ref<engine::GameObject> Item;
  engine::Ref<engine::Transform> SpawnPoint;
};

struct PlayerAttributesGameplay {
  engine::Ref<engine::GameObject> PlayerObject;
  engine::Ref<engine::CanvasGroup> PlayerControls;
};

struct ObjectivesInfo {
  std::string Instruction;
  engine::Ref<engine::GameObject> ObjectiveMarker;
  engine::UIEvent<> OnObjectiveComplete;
};

struct RewardInfo {
  engine::Vector2 MinMaxTime;  // x lowest, y highest time share in percent, both included
  int RewardAmount = 0;
};

struct RewardData {
  Generic::CurrencyTypes RewardType = Generic::CurrencyTypes::Coins;
  std::vector<RewardInfo> RewardConditions;
};

struct GameOverReason {
  std::shared_ptr<engine::Sprite> Icon;
  std::string Reason;
};

struct LevelData {
  std::string LevelName;
  engine::Ref<engine::GameObject> LevelObject;
  std::string LevelBrief;
  PlayerSpawn PrimaryPlayer;
  bool EnableSecondaryPlayers = false;
  std::vector<PlayerSpawn> SecondaryPlayers;
  std::vector<ItemSpawner> Items;
  std::vector<ObjectivesInfo> Objectives;
  bool EnableTimer = false;
  int Minutes = 0;
  int Seconds = 0;
  bool EnableRewards = false;
  std::vector<RewardData> LevelRewards;

  // In 64 bits, then kept within 0 .. INT_MAX: designers' large or negative values must not wrap.
  int FullTimeSeconds() const {
    return static_cast<int>(std::clamp<long long>(Minutes * 60LL + Seconds, 0, std::numeric_limits<int>::max()));
  }
};

enum class Sequences { Sequential = 0, Random = 1 };

struct Task {
  engine::Ref<engine::GameObject> TaskObject;
  std::string TaskBrief;
};

struct SandboxData {
  Sequences TaskSequence = Sequences::Sequential;
  std::vector<Task> TaskData;
  float GameplayMinutes = 4.0f;  // real minutes that one in-game day lasts
  std::string GameTime;
  engine::Ref<engine::Transform> Sun;
  PlayerSpawn PrimaryPlayer;
  double totalGameSeconds = 0;
  double secondsPerSecond = 0;
  double seconds = 0;
  double minutes = 0;
  double hours = 0;
  double days = 0;
  double months = 0;
  double years = 0;
};

}  // namespace PelkoLabs::Tobok::Controllers
