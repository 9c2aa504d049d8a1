#pragma once
// Deciding a level (an objective done, or lost with a reason) and the one outcome sequence that
// follows: delay, panel, analytics report, interstitial placement, rewards panel, final pause.
#include "engine/core/Task.h"
#include "kit/level/LevelRecords.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Component;
}

namespace PelkoLabs::Tobok::Controllers {

class LevelObjectives;
class LevelRewards;
struct GamePlayUI;

// Works on the outcome record (the result goes there) and the objective counters; reads the played
// level and the panels; makes the next objective current and pays through the rewards. `host` runs
// the outcome sequence's coroutine and loses its invokes when the level is decided.
class LevelOutcome {
 public:
  using Outcome = Controllers::Outcome;

  LevelOutcome(ModeLevels& modes, const PlayerSetup& setup, ObjectiveProgress& progress, OutcomeRules& results,
               const GamePlayUI& ui, LevelObjectives& objectives, LevelRewards& rewards, engine::Component& host)
      : modes_(modes),
        setup_(setup),
        progress_(progress),
        results_(results),
        ui_(ui),
        objectives_(objectives),
        rewards_(rewards),
        host_(host) {}

  void CheckLevelStatus(int ReasonIndex);
  void DayComplete();
  void SetGameOverReason(int reasonIndex);
  engine::Task LevelStatusVerified();

  Outcome outcome() const { return results_.Result; }
  // The outcome sequence has started: the level has its one result.
  bool started() const { return results_.Decided(); }
  static const char* ToString(Outcome outcome);

 private:
  LevelData* ActiveLevel();
  void PlayOutcomeSound(Generic::SoundType sound);
  void Begin(Outcome outcome);
  ModeLevels& modes_;
  const PlayerSetup& setup_;
  ObjectiveProgress& progress_;
  OutcomeRules& results_;
  const GamePlayUI& ui_;
  LevelObjectives& objectives_;
  LevelRewards& rewards_;
  engine::Component& host_;
};

}  // namespace PelkoLabs::Tobok::Controllers
