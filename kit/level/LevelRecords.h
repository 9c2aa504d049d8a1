#pragma once
// The level controller's data, grouped by the part that works on it. Most of it is authored in the
// scene (marked "authored"); the rest is the controller's running state, public so that the scene's
// panels and tests can read it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/level/LevelTypes.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Camera;
}

namespace PelkoLabs::Tobok::Controllers {

// Where the scene's ways out lead.
struct SceneExits {
  Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;  // authored: "back" and the end of a run
  Generic::Scenes NextScene = Generic::Scenes::GamePlay;      // authored: "next"
  bool EnableLoadingScreen = true;                            // authored
  Generic::Scenes CurrentScene = Generic::Scenes::GamePlay;
  // Set by the first scene-leaving action; later ones are ignored.
  bool StartLoadNextScene = false;
};

// Which level and player character the scene starts with, and the characters themselves.
struct PlayerSetup {
  Generic::GameMode ModeType = Generic::GameMode::LevelMode;  // authored: used when started directly
  int StartLevel = 1;                                         // authored; afterwards the level actually started
  int currentLevel = 1;
  bool DebugStartPlayer = false;  // authored; cleared whenever the level initialises
  int StartPlayer = 1;
  bool DeactivateOnStart = true;                  // authored
  std::vector<PlayerAttributesGameplay> Players;  // authored; index = player number minus one
  int PlayableLevels = 10;                        // replaced by the kit settings value at initialisation
  int currentPlayer = 1;
  engine::Ref<engine::GameObject> MainPlayer;
  engine::Ref<engine::Camera> mainCam;  // authored; nothing here uses it
};

// The three modes' authored levels and briefings.
struct ModeLevels {
  bool EnableBriefing = true;
  std::vector<LevelData> Levels;  // index = level number minus one
  bool EnableSurvivalBriefing = true;
  LevelData SurvivalLevel;
  bool EnableSandboxBriefing = true;
  SandboxData SandboxLevel;
  int currentSandboxLevel = 0;  // 1-based current sandbox task
};

// Objective counters and the level countdown.
struct ObjectiveProgress {
  int LevelTime = 0;  // seconds left
  int TotalObjectives = 0;
  int CompletedObjectives = 0;
  int RemainingObjectives = 0;
  int minutes = 0;
  int seconds = 0;
  std::string currentTime;       // "mm:ss"
  int ObjectiveMarkerCount = 0;  // objectives activated so far
};

// How a level ended, for observers such as the autoplay bot.
enum class Outcome { None, Won, Lost };

// How a level ends: reasons, delays, the last reward computed and the result once decided.
struct OutcomeRules {
  bool EnableReason = true;  // authored; cleared in survival mode
  std::vector<GameOverReason> Reasons;
  float GameWinDelay = 1.0f;
  float GameLooseDelay = 1.0f;
  int RateCounter = 0;  // authored; nothing here uses it
  int Rewardamount = 0;
  int reward = 0;
  float TimePerct = 0.0f;
  // Set when the outcome sequence starts: a level has exactly one result.
  Outcome Result = Outcome::None;
  bool Decided() const { return Result != Outcome::None; }
};

}  // namespace PelkoLabs::Tobok::Controllers
