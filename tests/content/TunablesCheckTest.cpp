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

// One row of a table: a change that spoils a sound configuration, the error it must cause and a
// test that the default came back. ExpectRefused runs a row against any of the three configuration
// types; what it asks of them is a CheckRanges() that returns the number of refused values.
template <class Config>
struct RefusalCase {
  // Becomes the last part of the test's name, so within one table it must be unique and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // Must make exactly one check fail, as a second error would break the count in ExpectRefused.
  // Setting yMinMax.y to 90, for example, breaks its upper limit of 89 but still leaves y above x.
  std::function<void(Config&)> spoil;
  const char* error;                        // the whole error line
  std::function<bool(const Config&)> kept;  // the default is back in place
};

// Sound defaults pass; the one spoilt value is refused with exactly its error, and its default is back.
template <class Config>
void ExpectRefused(const RefusalCase<Config>& c, Config config) {
  // The starting configuration has to pass, or the single error counted below might come from
  // something other than the spoilt value. The function works on its own copy of the
  // configuration, so cases cannot affect one another.
  ASSERT_EQ(config.CheckRanges(), 0) << "the defaults are sound";
  c.spoil(config);
  // Opened after the first check and the change, so it holds just what the second check logs.
  engine::LogCapture log;
  EXPECT_EQ(config.CheckRanges(), 1);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
  // The text is compared whole: changing a limit, a default or the wording of a message means
  // changing the rows that quote it.
  EXPECT_EQ(log.Entries()[0].text, c.error);
  EXPECT_TRUE(c.kept(config));
}

using LevelCase = RefusalCase<LevelControllerConfig>;
using DayCase = RefusalCase<ClubDayConfig>;

class LevelTunablesTest : public ::testing::TestWithParam<LevelCase> {};
class ClubDayTunablesTest : public ::testing::TestWithParam<DayCase> {};

// The rows write to levels[1] and characters[0], so those elements must exist. resize() fills them
// with the defaults from the code, not with the values of level.json. Two days also set the upper
// limit quoted for startLevel: 3 is refused because the range is 1 to 2.
LevelControllerConfig TwoDays() {
  LevelControllerConfig config;
  config.levels.resize(2);
  config.characters.resize(1);
  return config;
}

TEST_P(LevelTunablesTest, RefusesTheValueNamingFileAndKey) {
  ExpectRefused(GetParam(), TwoDays());
}

// An ordered comparison with NaN is false, so a check written as "below the minimum or above the
// maximum" would let it through. The rows that use it make sure that NaN is refused like any
// number out of range.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// 40,000,000 minutes would be 2,400,000,000 seconds, past the 2,147,483,647 that a 32-bit int can
// hold, so the limit on minutes has to be checked before they are turned into seconds.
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
                    // The error is about the timer as a whole, so minutes and seconds both have to
                    // be cleared; the day then gets 10 minutes back.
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

// 36,000,000 minutes would be 2,160,000,000 seconds, also past a 32-bit int. The shift has a lower
// limit of 1 minute, where a level's minutes may be 0.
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
                  // Equal ends are refused as well, because y has to lie strictly above x. The
                  // pair is replaced as one: 40 and 40 become 30 and 61, so no spoilt end is left
                  // beside a default.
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
  // One category with one default-made item, so that categories[0].objectsList[0] exists. The
  // defaults the rows expect for it, such as a price of 100 and a life of 10, are those of
  // ItemConfig.
  config.categories = {{"Machines", "machine", {ItemConfig{}}}};
  return config;
}

TEST_P(ClubTunablesTest, RefusesTheValueNamingFileAndKey) { ExpectRefused(GetParam(), OneMachine()); }

// Some limits here follow from other values. The default room runs from -14 to -2 and from -6 to
// 6, 12 m each way, which is the widest door allowed; its height of 3.2 limits the door's height;
// and initialPitch must lie within yMinMax, -30 to 60. Changing those defaults changes the quoted
// errors. Since one error is expected, a refused coordinate such as the NaN in interiorMin.z has
// to be replaced before the checks that build on it.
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
                 [](auto& c) { return c.player.moveSpeed == 3.5f; }},
        ClubCase{"RoomTurnedInsideOut", [](auto& c) { c.building.interiorMax.x = -20; },
                 "club.json: building.interiorMax must be at least 2 m beyond building.interiorMin on every axis, "
                 "got (-14, 0, -6) and (-20, 3.2, 6); using (-14, 0, -6) and (-2, 3.2, 6)",
                 [](auto& c) { return c.building.interiorMax.x == -2.0f; }},
        ClubCase{"RoomCoordinateNaN", [](auto& c) { c.building.interiorMin.z = kNaN; },
                 "club.json: building.interiorMin.z must be -1000 to 1000, got nan; using -6",
                 [](auto& c) { return c.building.interiorMin.z == -6.0f; }},
        ClubCase{"DoorWiderThanTheFrontWall", [](auto& c) { c.building.doorWidth = 20; },
                 "club.json: building.doorWidth must be 0.5 to 12, got 20; using 2",
                 [](auto& c) { return c.building.doorWidth == 2.0f; }},
        ClubCase{"DoorTallerThanTheRoom", [](auto& c) { c.building.doorHeight = 4; },
                 "club.json: building.doorHeight must be 0.5 to 3.2, got 4; using 2.4",
                 [](auto& c) { return c.building.doorHeight == 2.4f; }},
        ClubCase{"WallsOfNoThickness", [](auto& c) { c.building.wallThickness = 0; },
                 "club.json: building.wallThickness must be 0.05 to 5, got 0; using 0.2",
                 [](auto& c) { return c.building.wallThickness == 0.2f; }},
        ClubCase{"NoGround", [](auto& c) { c.building.groundSize = -80; },
                 "club.json: building.groundSize must be 10 to 2000, got -80; using 80",
                 [](auto& c) { return c.building.groundSize == 80.0f; }},
        ClubCase{"FlatPurchaseTrigger", [](auto& c) { c.building.purchaseTrigger.size.y = 0; },
                 "club.json: building.purchaseTrigger.size.y must be 0.1 to 100, got 0; using 2",
                 [](auto& c) { return c.building.purchaseTrigger.size.y == 2.0f; }},
        ClubCase{"PitchLimitsSwapped", [](auto& c) { c.camera.yMinMax = {60, -30}; },
                 "club.json: camera.yMinMax must have y above x, got 60 and -30; using -30 and 60",
                 [](auto& c) { return c.camera.yMinMax.x == -30.0f && c.camera.yMinMax.y == 60.0f; }},
        ClubCase{"LookingStraightDown", [](auto& c) { c.camera.yMinMax.y = 90; },
                 "club.json: camera.yMinMax.y must be -89 to 89, got 90; using 60",
                 [](auto& c) { return c.camera.yMinMax.y == 60.0f; }},
        ClubCase{"PitchOutsideItsLimits", [](auto& c) { c.camera.initialPitch = 75; },
                 "club.json: camera.initialPitch must be -30 to 60, got 75; using 12",
                 [](auto& c) { return c.camera.initialPitch == 12.0f; }},
        ClubCase{"FrozenCamera", [](auto& c) { c.camera.sensivity = 0; },
                 "club.json: camera.sensivity must be 0.001 to 10, got 0; using 0.2",
                 [](auto& c) { return c.camera.sensivity == 0.2f; }},
        ClubCase{"NoFieldOfView", [](auto& c) { c.camera.fieldOfView = 0; },
                 "club.json: camera.fieldOfView must be 1 to 179, got 0; using 60",
                 [](auto& c) { return c.camera.fieldOfView == 60.0f; }},
        ClubCase{"CameraFarAway", [](auto& c) { c.camera.freelookOffset.z = -1e9f; },
                 "club.json: camera.freelookOffset.z must be -50 to 50, got -1e+09; using -3.5",
                 [](auto& c) { return c.camera.freelookOffset.z == -3.5f; }},
        ClubCase{"NegativeWallMargin", [](auto& c) { c.camera.wallMargin = -1; },
                 "club.json: camera.wallMargin must be 0 to 5, got -1; using 0",
                 [](auto& c) { return c.camera.wallMargin == 0.0f; }},
        ClubCase{"HudForNoScreen", [](auto& c) { c.hud.referenceResolution.x = 0; },
                 "club.json: hud.referenceResolution.x must be 160 to 16384, got 0; using 1280",
                 [](auto& c) { return c.hud.referenceResolution.x == 1280.0f; }},
        ClubCase{"LifeBarOverfull", [](auto& c) { c.hud.clubLifeInitialFill = 1.5f; },
                 "club.json: hud.clubLifeInitialFill must be 0 to 1, got 1.5; using 1",
                 [](auto& c) { return c.hud.clubLifeInitialFill == 1.0f; }},
        ClubCase{"NotificationBackInTime", [](auto& c) { c.hud.notificationAnimationDuration = -0.35f; },
                 "club.json: hud.notificationAnimationDuration must be 0 to 10, got -0.35; using 0.35",
                 [](auto& c) { return c.hud.notificationAnimationDuration == 0.35f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped files pass their own checks.
TEST(ShippedTunables, AreWithinRange) {
  // Opened before the files are loaded, because they are checked as they are read. A shipped price
  // of -100 would be logged and replaced by 100 right there, and CheckRanges() afterwards would
  // count 0; the search of the log is what catches it.
  engine::LogCapture log;
  LevelControllerConfig levels = LevelControllerConfig::Load();
  ClubDayConfig day = ClubDayConfig::Load();
  ClubConfig club = ClubConfig::Load();
  EXPECT_EQ(levels.CheckRanges() + day.CheckRanges() + club.CheckRanges(), 0);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ".json:"));
}

class DayLengthTest : public gc_test::GamePlaySceneTest {};

// Each pass loads the scene again with another shift length and looks for the error in a log
// capture of its own, so a report from the pass before cannot count. The border lies between 9 and
// 10 minutes: 9 x 60 = 540 seconds fit within the clock's 599, 10 x 60 = 600 do not.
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
    // Set between the two steps: the manager exists once the scene is built, and the length is
    // compared in the scene's first frame. Any later, and the check would have used the old
    // length. Writing to the manager leaves club.json as it is.
    ShiftManager::Instance()->timeInMinutes = c.shiftMinutes;
    world.Step();  // its first frame
    const std::string error = "level.json: \"Day 1\" lasts 600 s, which cannot contain the club's shift of " +
                              std::to_string(c.shiftMinutes * 60) +
                              " s (club.json shift.timeInMinutes): its clock runs out before the club can be closed";
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, error), c.reported);
  }
}

}  // namespace
