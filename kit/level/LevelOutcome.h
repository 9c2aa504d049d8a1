#pragma once
// Deciding a level (an objective done, or lost with a reason) and the one outcome sequence that
// follows: delay, panel, analytics report, interstitial placement, rewards panel, final pause.
#include "engine/core/Task.h"
#include "kit/shared/GenericEnums.h"

namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController;

class LevelOutcome {
 public:
  // How the level ended, for observers such as the autoplay bot: set when the outcome sequence starts.
  enum class Outcome { None, Won, Lost };

  explicit LevelOutcome(TBK_GameController& gc) : gc_(gc) {}

  void CheckLevelStatus(int ReasonIndex);
  void DayComplete();
  void SetGameOverReason(int reasonIndex);
  engine::Task LevelStatusVerified();

  Outcome outcome() const { return outcome_; }
  // The outcome sequence has started: the level has its one result.
  bool started() const { return started_; }
  static const char* ToString(Outcome outcome);

 private:
  void PlayOutcomeSound(Generic::SoundType sound);
  void Begin(Outcome outcome);
  TBK_GameController& gc_;
  bool started_ = false;
  Outcome outcome_ = Outcome::None;
};

}  // namespace PelkoLabs::Tobok::Controllers
