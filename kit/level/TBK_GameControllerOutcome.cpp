// Deciding a level (an objective done, or lost with a reason) and the one outcome sequence that
// follows: delay, panel, analytics report, interstitial placement, rewards panel, final pause.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/TBK_GameController.h"
#include "kit/settings/TBKSettings.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::GameState;
using Generic::SoundType;
using Shared::PlacementNames;

namespace {

bool MediationReady() { return AdsManager::IsVTAvailable() && AdsManager::IsVTInitialized(); }

}  // namespace

void TBK_GameController::CheckLevelStatus(int ReasonIndex) {
  auto& gm = GameManager::Instance();
  // Survival mode ends like a level: its clock running out completes its objective.
  const GameMode mode = gm.CurrentGameMode;
  if (mode != GameMode::LevelMode && mode != GameMode::SurvivalMode) return;
  // A level has exactly one outcome: what is reported after it (the club closed once more, a late
  // loss) must not pay or save a second time.
  if (outcomeStarted_) return;
  LevelData* level = ActiveLevel();

  if (CompletedObjectives != TotalObjectives) {
    if (level && CompletedObjectives >= 0 && CompletedObjectives < static_cast<int>(level->Objectives.size()))
      level->Objectives[CompletedObjectives].OnObjectiveComplete.Invoke();
    ++CompletedObjectives;
  }

  SoundType outcomeSound;
  if (gm.CurrentGameState == GameState::GameLoose) {
    if (EnableReason) SetGameOverReason(ReasonIndex);
    outcomeSound = SoundType::LevelFailed;
  } else if (mode == GameMode::SurvivalMode && !SurvivalClockRanOut()) {
    // Survival is won by outlasting its clock: an objective done before (the club closed after the
    // shift) is counted, nothing more.
    RemainingObjectives = gm.Objectives;
    return;
  } else if (mode == GameMode::LevelMode && gm.Objectives >= 1) {
    RemainingObjectives = gm.Objectives;
    if (level && !level->Objectives.empty())
      ActivateObjective();
    else
      engine::Debug::LogWarning("No Objectives have been defined in the inspector !");
    return;
  } else {
    // A survived clock closes the run whatever its objectives left.
    gm.Objectives = 0;
    RemainingObjectives = 0;
    if (mode == GameMode::LevelMode) {
      if (level && !level->Objectives.empty())
        ActivateObjective();
      else
        engine::Debug::LogWarning("No Objectives have been defined in the inspector !");
    }
    if (level && level->EnableRewards) GiveRewards();
    outcomeSound = SoundType::LevelComplete;
  }

  PlayOutcomeSound(outcomeSound);
  outcomeStarted_ = true;
  outcome_ = outcomeSound == SoundType::LevelFailed ? Outcome::Lost : Outcome::Won;
  StartCoroutine(LevelStatusVerified());
}

void TBK_GameController::DayComplete() {
  if (GameManager::Instance().CurrentGameMode != GameMode::SandboxMode || outcomeStarted_) return;
  PlayOutcomeSound(SoundType::LevelComplete);
  outcomeStarted_ = true;
  outcome_ = Outcome::Won;
  StartCoroutine(LevelStatusVerified());
}

const char* TBK_GameController::ToString(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::None:
      break;
  }
  return "none";
}

void TBK_GameController::PlayOutcomeSound(SoundType sound) {
  if (auto* player = ScreenServices::Sound()) {
    player->StopMusicLoop();
    player->PlaySingleSFX(sound);
  }
}

void TBK_GameController::SetGameOverReason(int reasonIndex) {
  if (!Reasons.empty() && reasonIndex >= 0 && reasonIndex < static_cast<int>(Reasons.size())) {
    const GameOverReason& reason = Reasons[reasonIndex];
    if (Interface.ReasonIcon) Interface.ReasonIcon->sprite = reason.Icon;
    if (Interface.ReasonText) Interface.ReasonText->text = reason.Reason;
    SetShown(Interface.ReasonPanel, true);
  } else {
    engine::Debug::LogError("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
  }
}

engine::Task TBK_GameController::LevelStatusVerified() {
  CancelInvoke();
  auto& gm = GameManager::Instance();
  const bool lost = gm.CurrentGameState == GameState::GameLoose;
  if (lost) {
    co_await engine::WaitForSeconds{GameLooseDelay};
    SetShown(Interface.LevelFailed, true);
    if (MediationReady()) Vantor::Vantor::Instance()->LevelFailedEvent(currentLevel);
    co_await engine::WaitForSeconds{1.0f};
    AdsManager::ShowAds(PlacementNames::LevelFailed);
  } else {
    UpdateLevel();
    co_await engine::WaitForSeconds{GameWinDelay};
    SetShown(currentLevel == PlayableLevels ? Interface.GameComplete : Interface.LevelComplete, true);
    if (MediationReady()) Vantor::Vantor::Instance()->LevelWinEvent(currentLevel);
    co_await engine::WaitForSeconds{1.0f};
    AdsManager::ShowAds(PlacementNames::LevelComplete);
  }

  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode: {
      const LevelData* level = ActiveLevel();
      SetShown(Interface.RewardsPanel, level && level->EnableRewards && !lost);
      co_await engine::WaitForSeconds{0.5f};
      break;
    }
    case GameMode::SandboxMode:
      SetShown(Interface.GameComplete, false);
      SetShown(Interface.LevelComplete, true);
      co_await engine::WaitForSeconds{1.0f};
      AdsManager::ShowAds(PlacementNames::LevelComplete);
      co_await engine::WaitForSeconds{0.5f};
      break;
    case GameMode::SurvivalMode:
      // A survived run is never the game's last level: it shows the level-complete panel with the
      // survival level's rewards, as the sandbox day does.
      if (!lost) {
        SetShown(Interface.GameComplete, false);
        SetShown(Interface.LevelComplete, true);
        co_await engine::WaitForSeconds{1.0f};
        AdsManager::ShowAds(PlacementNames::LevelComplete);
      }
      SetShown(Interface.RewardsPanel, SurvivalLevel.EnableRewards && !lost);
      co_await engine::WaitForSeconds{0.5f};
      break;
  }
  engine::Time::SetTimeScale(Settings::TBKSettings::GetPauseTimeScale());
}

}  // namespace PelkoLabs::Tobok::Controllers
