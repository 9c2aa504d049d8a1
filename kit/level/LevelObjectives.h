#pragma once
// Objectives become current one at a time (instruction line, marker, the briefing before the
// first), and the level countdown ticks once per second of game time.
namespace engine {
class Component;
}

namespace PelkoLabs::Tobok::Controllers {

class LevelControls;
struct GamePlayUI;
struct LevelData;
struct ModeLevels;
struct ObjectiveProgress;
struct OutcomeRules;
struct PlayerSetup;

// Works on the objective progress; reads the played level, whether the level is decided and the
// panels; shows briefings through the controls. A clock that runs out is reported to the game
// manager, as every other end of a level is. `host` runs the countdown's invoke.
class LevelObjectives {
 public:
  LevelObjectives(ModeLevels& modes, const PlayerSetup& setup, ObjectiveProgress& progress, const OutcomeRules& results,
                  const GamePlayUI& ui, LevelControls& controls, engine::Component& host)
      : modes_(modes),
        setup_(setup),
        progress_(progress),
        results_(results),
        ui_(ui),
        controls_(controls),
        host_(host) {}

  // A level starts now: its counters, the game manager's open objectives and its clock.
  void StartLevel(const LevelData& level);
  void ActivateObjective();
  void ObjectiveInstruction();
  // Shows the level's clock and starts counting it down (hides it for a level without one).
  void StartLevelTimer(const LevelData& level);
  void GameTimer();
  void IncreaseTime();
  // Survival ends on its clock: true once it has run out (or, without a clock, once the objectives are done).
  static bool SurvivalClockRanOut(const ModeLevels& modes, const ObjectiveProgress& progress);

 private:
  static constexpr const char* kLevelTimerInvoke = "GameTimer";
  LevelData* ActiveLevel();
  ModeLevels& modes_;
  const PlayerSetup& setup_;
  ObjectiveProgress& progress_;
  const OutcomeRules& results_;
  const GamePlayUI& ui_;
  LevelControls& controls_;
  engine::Component& host_;
};

}  // namespace PelkoLabs::Tobok::Controllers
