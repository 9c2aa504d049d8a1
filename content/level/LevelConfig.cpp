/*
 * Loads the level configuration and replaces values outside their limits with defaults, so code
 * after Load works with checked numbers. Load reads the file and then runs CheckRanges, which
 * passes each day, and the survival day, through CheckDay.
 */
#include "content/level/LevelConfig.h"

#include <string>

#include "content/TunablesFile.h"
#include "engine/core/ValueCheck.h"

namespace content {

namespace {

// Longest authored stretch of game time: a day.
constexpr int kDayMinutes = 24 * 60;
constexpr float kLongestDelay = 3600.0f;

// Repairs one day in place; key is its path in the file, such as levels[2], and prefixes the
// messages. The fallbacks are a fresh entry's values, not those of a neighbouring day.
void CheckDay(engine::ValueCheck& check, LevelConfigEntry& day, const std::string& key) {
  const LevelConfigEntry defaults;
  check.Range(day.minutes, 0, kDayMinutes, defaults.minutes, key + ".minutes");
  check.Range(day.seconds, 0, kDayMinutes * 60, defaults.seconds, key + ".seconds");
  // Runs after the range checks, so it sees repaired values. Zero minutes with 90 seconds is
  // accepted; zero for both becomes 10 minutes, but only if the day uses its timer.
  if (day.timer && day.minutes == 0 && day.seconds == 0) {
    check.Refuse(key, "has a timer of 0 seconds; using " + std::to_string(defaults.minutes) + " minutes");
    day.minutes = defaults.minutes;
  }
  for (std::size_t r = 0; r < day.rewards.size(); ++r)
    for (std::size_t c = 0; c < day.rewards[r].conditions.size(); ++c)
      check.Range(day.rewards[r].conditions[c].amount, 0, 1'000'000'000, 0,
                  key + ".rewards[" + std::to_string(r) + "].conditions[" + std::to_string(c) + "].amount");
}

}  // namespace

LevelControllerConfig LevelControllerConfig::Load() {
  LevelControllerConfig config = LoadTunables<LevelControllerConfig>(kFileName, "Level configuration");
  config.CheckRanges();
  return config;
}

int LevelControllerConfig::CheckRanges() {
  const LevelControllerConfig defaults;
  engine::ValueCheck check(kFileName);
  check.Range(gameWinDelay, 0.0f, kLongestDelay, defaults.gameWinDelay, "gameWinDelay");
  check.Range(gameLooseDelay, 0.0f, kLongestDelay, defaults.gameLooseDelay, "gameLooseDelay");
  // Levels count from 1 here. With no levels the upper limit would be 0, below the lower one, so
  // the check is skipped.
  if (!levels.empty()) check.Range(startLevel, 1, static_cast<int>(levels.size()), 1, "startLevel");
  for (std::size_t i = 0; i < levels.size(); ++i) CheckDay(check, levels[i], "levels[" + std::to_string(i) + "]");
  CheckDay(check, survival, "survival");
  // A day of no length would stop the sandbox's clock.
  check.Range(sandbox.gameplayMinutes, 0.1f, static_cast<float>(kDayMinutes), defaults.sandbox.gameplayMinutes,
              "sandbox.gameplayMinutes");
  for (std::size_t i = 0; i < characters.size(); ++i)
    check.Range(characters[i].moveSpeed, 0.1f, 50.0f, CharacterConfig{}.moveSpeed,
                "characters[" + std::to_string(i) + "].moveSpeed");
  return check.refused();
}

}  // namespace content
