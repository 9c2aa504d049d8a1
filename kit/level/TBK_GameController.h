#pragma once
// Runs one gameplay scene: which level, player character and mode it starts with, the three modes'
// set-up, player switching, the pause, briefing and settings controls, the objectives one after
// another, the level countdown, winning and losing, time-dependent rewards, the outcome sequence
// and the three ways out of the scene. Lives on the scene object tagged "GameController"; the game
// manager forwards objective completions, losses, sandbox tasks and player switches to it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "kit/LevelController.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelTypes.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Camera;
}

namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController : public LevelController {
 public:
  static constexpr const char* kTag = "GameController";

  Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;
  Generic::Scenes NextScene = Generic::Scenes::GamePlay;
  bool EnableLoadingScreen = true;
  Generic::GameMode ModeType = Generic::GameMode::LevelMode;
  int StartLevel = 1;
  int currentLevel = 1;
  int currentSandboxLevel = 0;
  bool DebugStartPlayer = false;
  int StartPlayer = 1;
  int LevelTime = 0;
  int TotalObjectives = 0;
  int CompletedObjectives = 0;
  int RemainingObjectives = 0;
  GamePlayUI Interface;
  bool DeactivateOnStart = true;
  std::vector<PlayerAttributesGameplay> Players;
  bool EnableBriefing = true;
  std::vector<LevelData> Levels;
  bool EnableSurvivalBriefing = true;
  LevelData SurvivalLevel;
  bool EnableSandboxBriefing = true;
  SandboxData SandboxLevel;
  bool EnableReason = true;
  std::vector<GameOverReason> Reasons;
  float GameWinDelay = 1.0f;
  float GameLooseDelay = 1.0f;
  int RateCounter = 0;
  int PlayableLevels = 10;
  int currentPlayer = 1;
  int minutes = 0;
  int seconds = 0;
  std::string currentTime;
  int Rewardamount = 0;
  int ObjectiveMarkerCount = 0;
  engine::Ref<engine::GameObject> MainPlayer;
  Generic::Scenes CurrentScene = Generic::Scenes::GamePlay;
  bool StartLoadNextScene = false;
  engine::Ref<engine::Camera> mainCam;
  int reward = 0;
  float TimePerct = 0.0f;

  // ---- engine callbacks
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- set-up (TBK_GameControllerSetup.cpp)
  void InitializeController();
  void InitializeScene();
  void InitializeLevel();
  void InitializePlayers();
  void SpawnPlayers();
  void SwitchPlayer(int PlayerIndex, bool DisableCurrentPlayer) override;
  void DeactivatePlayer(int PlayerIndex, bool isActive);
  static void SetObjectPosition(engine::GameObject* obj, engine::Transform* target);

  // ---- modes (TBK_GameControllerModes.cpp)
  void SetupCurrentLevel();
  void ActivateCurrentLevel();
  void ActivateSurvivalMode();
  void ActivateSandboxMode();
  void SandboxTimer();
  void ActivateSandboxTask();
  void TaskComplete() override;

  // ---- in-level controls (TBK_GameControllerControls.cpp)
  void PauseGame();
  void ResumeGame();
  void HideLevelBrief();
  void OpenSettings();
  void CloseSettings();
  void ButtonPressedSFX();
  void IncreaseTime();  // TBK_GameControllerObjectives.cpp, beside the timer

  // ---- objectives and the level timer (TBK_GameControllerObjectives.cpp)
  void ActivateObjective();
  void ObjectiveInstruction();
  void GameTimer();

  // ---- outcome (TBK_GameControllerOutcome.cpp)
  void CheckLevelStatus(int ReasonIndex) override;
  void DayComplete() override;
  void SetGameOverReason(int reasonIndex);
  engine::Task LevelStatusVerified();

  // ---- rewards (TBK_GameControllerRewards.cpp)
  void GiveRewards();
  int CalculateRewardAmount(int index);
  void UpdateLevel();

  // ---- leaving the scene (TBK_GameControllerSceneActions.cpp)
  void LoadCurrentLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();

  // How the level ended, for observers such as the autoplay bot: set when the outcome sequence starts.
  enum class Outcome { None, Won, Lost };
  Outcome outcome() const { return outcome_; }
  static const char* ToString(Outcome outcome);

  // The level the current mode plays: the survival level in survival mode, else the current level
  // (null when the level number has no authored level).
  LevelData* ActiveLevel();

 private:
  static constexpr const char* kLevelTimerInvoke = "GameTimer";
  static constexpr const char* kSandboxTimerInvoke = "SandboxTimer";

  void ShowBriefing(const std::string& text);
  void PauseTime();
  void ResumeTime();
  void PlaceCharacter(int playersIndex, const PlayerSpawn& spawn);
  void PlaceSecondaryPlayers(const LevelData& level);
  void StartLevelTimer(const LevelData& level);
  void PlaceItems(const LevelData& level);
  void WriteTimerText();
  // Survival ends on its clock: true once it has run out (or, without a clock, once the objectives are done).
  bool SurvivalClockRanOut() const;
  void PlayOutcomeSound(Generic::SoundType sound);
  // The common start of every scene-leaving action; false when one has already started.
  bool BeginLeaving();
  // To `target`, through the loading screen when it is enabled.
  void GoThroughLoadingScreen(Generic::Scenes target);
  static void LoadByFade(const std::string& sceneName);
  void UnsubscribeSettings();

  bool waitingForInitialization_ = false;
  bool outcomeStarted_ = false;
  Outcome outcome_ = Outcome::None;
};

}  // namespace PelkoLabs::Tobok::Controllers
