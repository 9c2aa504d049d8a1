// The autoplay bot in-process, on a club whose machines are worn: it repairs them as they break and
// still ends the day.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameLoop.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/shared/SharedUtils.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using PelkoLabs::Tobok::Generic::SaveData;

// The test's own context holds the record it prepares and saves; the game runs in a world of its
// own with a context of its own, and the test reads the result back from the save file.
class AutoplayTest : public gc_test::ContextTest {
 protected:
  AutoplayTest() {
    content::RegisterAll();
    SaveData::Instance = std::make_shared<SaveData>();
  }

  // The record the game left in the save file.
  static SaveData& SavedRecord() {
    SaveData::Instance = std::make_shared<SaveData>();
    PelkoLabs::Tobok::Generic::TBK_SaveSystem::LoadProgress();
    return *SaveData::Instance;
  }

  // Runs the game as `gamingclub --headless --scene GamePlay --autoplay --shift-minutes N` would.
  nlohmann::json PlayDay(int shiftMinutes, int& exitCode) {
    engine::Random::InitState(7);
    app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.autoplay = true;
    options.shiftMinutes = shiftMinutes;
    std::ostringstream out;
    exitCode = app::RunGame(options, out);
    return nlohmann::json::parse(out.str(), nullptr, false);
  }

  gc_test_support::TempDataDir dataDir;
};

TEST_F(AutoplayTest, RepairsWornMachinesAndEndsTheDay) {
  SaveData& save = *SaveData::Instance;
  save.OwnedClub = true;
  save.Coins = 3000;  // enough for repairs, too little to furnish
  for (int i = 0; i < 3; ++i)
    save.PlaceablesList.emplace_back(i, 0, 0, 1, engine::Vector3{-12.6f, 0, -3.5f + 3.5f * static_cast<float>(i)},
                                     engine::Quaternion::Euler(0, 90, 0));
  save.LastObjectId = 3;
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress();

  int code = -1;
  const nlohmann::json report = PlayDay(2, code);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(code, 0);
  for (const char* key : {"coins_start", "coins_end", "customers_served", "rents_collected", "rents_lost",
                          "machines_placed", "machine_repairs", "club_repairs", "objective_reached"})
    EXPECT_TRUE(report.contains(key)) << key;
  EXPECT_EQ(report["stopped_by"], "objective");
  EXPECT_EQ(report["objective_reached"], true);
  EXPECT_EQ(report["club_bought"], false);
  EXPECT_EQ(report["machines_placed"], 0);
  EXPECT_EQ(report["coins_start"], 3000);
  EXPECT_GE(report["machine_repairs"].get<int>(), 3) << "each machine breaks after one use";
  EXPECT_GE(report["customers_served"].get<int>(), 4);
  EXPECT_EQ(report["rents_collected"].get<int>() + report["rents_lost"].get<int>(),
            report["customers_served"].get<int>());
  const SaveData& saved = SavedRecord();
  EXPECT_EQ(saved.Coins, report["coins_end"].get<int>());
  EXPECT_EQ(report["coins_end"].get<int>(), report["coins_start"].get<int>() + report["rent_income"].get<int>() -
                                                report["coins_spent"].get<int>() + report["level_reward"].get<int>())
      << "every coin of the day is the bot's own rent or spending";
  for (const auto& entry : saved.PlaceablesList) EXPECT_GE(entry.remainingLife, 0);
}

}  // namespace
