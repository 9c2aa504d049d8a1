#include "kit/level/LevelOutcome.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelModes.h"
#include "kit/level/LevelObjectives.h"
#include "kit/level/LevelRewards.h"
#include "kit/settings/TBKSettings.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::GameState;
using Generic::SoundType;
using Shared::PlacementNames;

LevelData* LevelOutcome::ActiveLevel() { return LevelModes::ActiveLevel(modes_, setup_.currentLevel); }

void LevelOutcome::CheckLevelStatus(int ReasonIndex) {
  auto& gm = GameManager::Instance();
  // Survival mode ends like a level: its clock running out completes its objective.
  const GameMode mode = gm.CurrentGameMode;
  if (mode != GameMode::LevelMode && mode != GameMode::SurvivalMode) return;
  // A level has exactly one outcome: what is reported after it (the club closed once more, a late
  // loss) must not pay or save a second time.
  if (started()) return;
  LevelData* level = ActiveLevel();
  ObjectiveProgress& p = progress_;

  if (p.CompletedObjectives != p.TotalObjectives) {
    if (level && p.CompletedObjectives >= 0 && p.CompletedObjectives < static_cast<int>(level->Objectives.size()))
      level->Objectives[p.CompletedObjectives].OnObjectiveComplete.Invoke();
    ++p.CompletedObjectives;
  }

  // Makes the next objective current once one is done in level mode.
  auto nextObjective = [&] {
    if (level && !level->Objectives.empty())
      objectives_.ActivateObjective();
    else
      engine::Debug::LogWarning("No Objectives have been defined in the inspector !");
  };

  Outcome result;
  if (gm.CurrentGameState == GameState::GameLoose) {
    if (results_.EnableReason) SetGameOverReason(ReasonIndex);
    result = Outcome::Lost;
  } else if (mode == GameMode::SurvivalMode && !LevelObjectives::SurvivalClockRanOut(modes_, progress_)) {
    // Survival is won by outlasting its clock: an objective done before (the club closed after the
    // shift) is counted, nothing more.
    p.RemainingObjectives = gm.Objectives;
    return;
  } else if (mode == GameMode::LevelMode && gm.Objectives >= 1) {
    p.RemainingObjectives = gm.Objectives;
    nextObjective();
    return;
  } else {
    // A survived clock closes the run whatever its objectives left.
    gm.Objectives = 0;
    p.RemainingObjectives = 0;
    if (mode == GameMode::LevelMode) nextObjective();
    if (level && level->EnableRewards) rewards_.GiveRewards();
    result = Outcome::Won;
  }
  Begin(result);
}

void LevelOutcome::DayComplete() {
  if (GameManager::Instance().CurrentGameMode != GameMode::SandboxMode || started()) return;
  Begin(Outcome::Won);
}

void LevelOutcome::Begin(Outcome outcome) {
  PlayOutcomeSound(outcome == Outcome::Lost ? SoundType::LevelFailed : SoundType::LevelComplete);
  results_.Result = outcome;
  host_.StartCoroutine(LevelStatusVerified());
}

const char* LevelOutcome::ToString(Outcome outcome) {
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

void LevelOutcome::PlayOutcomeSound(SoundType sound) {
  if (auto* player = ScreenServices::Sound()) {
    player->StopMusicLoop();
    player->PlaySingleSFX(sound);
  }
}

void LevelOutcome::SetGameOverReason(int reasonIndex) {
  const auto& reasons = results_.Reasons;
  const GamePlayUI& ui = ui_;
  if (!reasons.empty() && reasonIndex >= 0 && reasonIndex < static_cast<int>(reasons.size())) {
    const GameOverReason& reason = reasons[reasonIndex];
    if (ui.ReasonIcon) ui.ReasonIcon->sprite = reason.Icon;
    if (ui.ReasonText) ui.ReasonText->text = reason.Reason;
    SetShown(ui.ReasonPanel, true);
  } else {
    engine::Debug::LogError("Game over reason for index " + std::to_string(reasonIndex) + " does not exist !");
  }
}

engine::Task LevelOutcome::LevelStatusVerified() {
  host_.CancelInvoke();
  auto& gm = GameManager::Instance();
  const GamePlayUI& ui = ui_;
  const int level = setup_.currentLevel;
  const bool lost = gm.CurrentGameState == GameState::GameLoose;
  if (lost) {
    co_await engine::WaitForSeconds{results_.GameLooseDelay};
    SetShown(ui.LevelFailed, true);
    if (AdsManager::IsVTReady()) Vantor::Vantor::Instance()->LevelFailedEvent(level);
    co_await engine::WaitForSeconds{1.0f};
    AdsManager::ShowAds(PlacementNames::LevelFailed);
  } else {
    rewards_.UpdateLevel();
    co_await engine::WaitForSeconds{results_.GameWinDelay};
    SetShown(level == setup_.PlayableLevels ? ui.GameComplete : ui.LevelComplete, true);
    if (AdsManager::IsVTReady()) Vantor::Vantor::Instance()->LevelWinEvent(level);
    co_await engine::WaitForSeconds{1.0f};
    AdsManager::ShowAds(PlacementNames::LevelComplete);
  }

  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode: {
      const LevelData* active = ActiveLevel();
      SetShown(ui.RewardsPanel, active && active->EnableRewards && !lost);
      co_await engine::WaitForSeconds{0.5f};
      break;
    }
    case GameMode::SandboxMode:
      SetShown(ui.GameComplete, false);
      SetShown(ui.LevelComplete, true);
      co_await engine::WaitForSeconds{1.0f};
      AdsManager::ShowAds(PlacementNames::LevelComplete);
      co_await engine::WaitForSeconds{0.5f};
      break;
    case GameMode::SurvivalMode:
      // A survived run is never the game's last level: it shows the level-complete panel with the
      // survival level's rewards, as the sandbox day does.
      if (!lost) {
        SetShown(ui.GameComplete, false);
        SetShown(ui.LevelComplete, true);
        co_await engine::WaitForSeconds{1.0f};
        AdsManager::ShowAds(PlacementNames::LevelComplete);
      }
      SetShown(ui.RewardsPanel, modes_.SurvivalLevel.EnableRewards && !lost);
      co_await engine::WaitForSeconds{0.5f};
      break;
  }
  engine::Time::SetTimeScale(Settings::TBKSettings::GetPauseTimeScale());
}

}  // namespace PelkoLabs::Tobok::Controllers
