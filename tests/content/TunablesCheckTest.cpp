// Designers' values the game cannot run with are refused when their file is read: one error that
// names the file and the key, and the key's default in its place. A day whose clock cannot hold the
// club's shift is reported as the scene starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "club/shift/ShiftManager.h"
#include "content/club/ClubConfig.h"
#include "content/club/ClubDayConfig.h"
#include "content/level/LevelConfig.h"
#include "engine/core/Debug.h"
#include "tests/club/GamePlaySceneTest.h"

namespace {

using content::ClubConfig;
using content::ClubDayConfig;
using content::ItemConfig;
using content::LevelControllerConfig;

template <class Config>
struct RefusalCase {
  const char* name;
  std::function<void(Config&)> spoil;
  const char* error;                        // the whole error line
  std::function<bool(const Config&)> kept;  // the default is back in place
};

// Sound defaults pass; the one spoilt value is refused with exactly its error, and its default is back.
template <class Config>
void ExpectRefused(const RefusalCase<Config>& c, Config config) {
  ASSERT_EQ(config.CheckRanges(), 0) << "the defaults are sound";
  c.spoil(config);
  engine::LogCapture log;
  EXPECT_EQ(config.CheckRanges(), 1);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].text, c.error);
  EXPECT_TRUE(c.kept(config));
}

using LevelCase = RefusalCase<LevelControllerConfig>;
using DayCase = RefusalCase<ClubDayConfig>;

class LevelTunablesTest : public ::testing::TestWithParam<LevelCase> {};
class ClubDayTunablesTest : public ::testing::TestWithParam<DayCase> {};

LevelControllerConfig TwoDays() {
  LevelControllerConfig config;
  config.levels.resize(2);
  config.characters.resize(1);
  return config;
}

TEST_P(LevelTunablesTest, RefusesTheValueNamingFileAndKey) {
  ExpectRefused(GetParam(), TwoDays());
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Keys, LevelTunablesTest,
    ::testing::Values(
        LevelCase{"NegativeMinutes", [](auto& c) { c.levels[1].minutes = -5; },
                  "level.json: levels[1].minutes must be 0 to 1440, got -5; using 10",
                  [](auto& c) { return c.levels[1].minutes == 10; }},
        LevelCase{"MinutesThatOverflowSeconds", [](auto& c) { c.levels[0].minutes = 40'000'000; },
                  "level.json: levels[0].minutes must be 0 to 1440, got 40000000; using 10",
                  [](auto& c) { return c.levels[0].minutes == 10; }},
        LevelCase{"TimedDayOfNoLength",
                  [](auto& c) {
                    c.survival.minutes = 0;
                    c.survival.seconds = 0;
                  },
                  "level.json: survival has a timer of 0 seconds; using 10 minutes",
                  [](auto& c) { return c.survival.minutes == 10; }},
        LevelCase{"NaNDelay", [](auto& c) { c.gameWinDelay = kNaN; },
                  "level.json: gameWinDelay must be 0 to 3600, got nan; using 1.5",
                  [](auto& c) { return c.gameWinDelay == 1.5f; }},
        LevelCase{"StartLevelPastTheDays", [](auto& c) { c.startLevel = 3; },
                  "level.json: startLevel must be 1 to 2, got 3; using 1", [](auto& c) { return c.startLevel == 1; }},
        LevelCase{"SandboxDayOfNoLength", [](auto& c) { c.sandbox.gameplayMinutes = 0; },
                  "level.json: sandbox.gameplayMinutes must be 0.1 to 1440, got 0; using 4",
                  [](auto& c) { return c.sandbox.gameplayMinutes == 4.0f; }},
        LevelCase{"NegativeReward",
                  [](auto& c) { c.levels[0].rewards = {{"Coins", {{0, 100, -500}}}}; },
                  "level.json: levels[0].rewards[0].conditions[0].amount must be 0 to 1000000000, got -500; using 0",
                  [](auto& c) { return c.levels[0].rewards[0].conditions[0].amount == 0; }},
        LevelCase{"StandingCharacter", [](auto& c) { c.characters[0].moveSpeed = 0; },
                  "level.json: characters[0].moveSpeed must be 0.1 to 50, got 0; using 3.5",
                  [](auto& c) { return c.characters[0].moveSpeed == 3.5f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClubDayTunablesTest, RefusesTheValueNamingFileAndKey) {
  ExpectRefused(GetParam(), ClubDayConfig{});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ClubDayTunablesTest,
    ::testing::Values(
        DayCase{"ShiftOfNoLength", [](auto& c) { c.shift.timeInMinutes = 0; },
                "club.json: shift.timeInMinutes must be 1 to 1440, got 0; using 5",
                [](auto& c) { return c.shift.timeInMinutes == 5; }},
        DayCase{"ShiftThatOverflowsSeconds", [](auto& c) { c.shift.timeInMinutes = 36'000'000; },
                "club.json: shift.timeInMinutes must be 1 to 1440, got 36000000; using 5",
                [](auto& c) { return c.shift.timeInMinutes == 5; }},
        DayCase{"EmptyPlayRange",
                [](auto& c) {
                  c.customers.machineUsageTimeMinMax = {40, 40};
                },
                "club.json: customers.machineUsageTimeMinMax must have y above x, got 40 and 40; using 30 and 61",
                [](auto& c) { return c.customers.machineUsageTimeMinMax.y == 61; }},
        DayCase{"StandingCustomers", [](auto& c) { c.customers.walkSpeed = -1; },
                "club.json: customers.walkSpeed must be 0.1 to 50, got -1; using 2.2",
                [](auto& c) { return c.customers.walkSpeed == 2.2f; }},
        DayCase{"BuildingThatNeverWears", [](auto& c) { c.maintenance.lifeTime = 0; },
                "club.json: maintenance.lifeTime must be 1 to 86400, got 0; using 240",
                [](auto& c) { return c.maintenance.lifeTime == 240; }}),
    [](const auto& info) { return std::string(info.param.name); });

using ClubCase = RefusalCase<ClubConfig>;
class ClubTunablesTest : public ::testing::TestWithParam<ClubCase> {};

ClubConfig OneMachine() {
  ClubConfig config;
  config.categories = {{"Machines", "machine", {ItemConfig{}}}};
  return config;
}

TEST_P(ClubTunablesTest, RefusesTheValueNamingFileAndKey) { ExpectRefused(GetParam(), OneMachine()); }

INSTANTIATE_TEST_SUITE_P(
    Keys, ClubTunablesTest,
    ::testing::Values(
        ClubCase{"NegativePrice", [](auto& c) { c.categories[0].objectsList[0].price = -100; },
                 "club.json: categories[0].objectsList[0].price must be 0 to 1000000000, got -100; using 100",
                 [](auto& c) { return c.categories[0].objectsList[0].price == 100; }},
        ClubCase{"MachineWithoutLife", [](auto& c) { c.categories[0].objectsList[0].life = 0; },
                 "club.json: categories[0].objectsList[0].life must be 1 to 86400, got 0; using 10",
                 [](auto& c) { return c.categories[0].objectsList[0].life == 10; }},
        ClubCase{"NegativeRent", [](auto& c) { c.categories[0].objectsList[0].rentPerHour = -1; },
                 "club.json: categories[0].objectsList[0].rentPerHour must be 0 to 1000000000, got -1; using 200",
                 [](auto& c) { return c.categories[0].objectsList[0].rentPerHour == 200; }},
        ClubCase{"StandingPlayer", [](auto& c) { c.player.moveSpeed = kNaN; },
                 "club.json: player.moveSpeed must be 0.1 to 50, got nan; using 3.5",
                 [](auto& c) { return c.player.moveSpeed == 3.5f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped files pass their own checks.
TEST(ShippedTunables, AreWithinRange) {
  engine::LogCapture log;
  LevelControllerConfig levels = LevelControllerConfig::Load();
  ClubDayConfig day = ClubDayConfig::Load();
  ClubConfig club = ClubConfig::Load();
  EXPECT_EQ(levels.CheckRanges() + day.CheckRanges() + club.CheckRanges(), 0);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ".json:"));
}

class DayLengthTest : public gc_test::GamePlaySceneTest {};

TEST_F(DayLengthTest, ADayShorterThanItsShiftIsReportedAtSetUp) {
  struct Case {
    int shiftMinutes;
    bool reported;
  };
  // Day 1 lasts 10 minutes; its clock reaches 0 after 599 seconds.
  for (const Case c : {Case{5, false}, Case{9, false}, Case{10, true}, Case{1440, true}}) {
    SCOPED_TRACE(c.shiftMinutes);
    NewSession();
    engine::LogCapture log;
    engine::SceneManager::LoadScene("GamePlay");
    world.Step();  // builds the scene
    ASSERT_NE(ShiftManager::Instance(), nullptr);
    ShiftManager::Instance()->timeInMinutes = c.shiftMinutes;
    world.Step();  // its first frame
    const std::string error = "level.json: \"Day 1\" lasts 600 s, which cannot contain the club's shift of " +
                              std::to_string(c.shiftMinutes * 60) +
                              " s (club.json shift.timeInMinutes): its clock runs out before the club can be closed";
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, error), c.reported);
  }
}

}  // namespace
