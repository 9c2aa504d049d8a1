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

namespace {

using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Generic::SaveData;

class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() {
    content::RegisterAll();
    PelkoLabs::Shared::SharedUtils::ResetToDefaults();
    GameManager::ResetInstance();
    SaveData::Instance = std::make_shared<SaveData>();
  }
  ~AutoplayTest() override {
    GameManager::ResetInstance();
    SaveData::Instance.reset();
  }

  // Runs the game as `gamingclub --headless --scene GamePlay --autoplay --shift-minutes N` would.
  nlohmann::json PlayDay(int shiftMinutes, int& exitCode) {
    GameManager::ResetInstance();
    SaveData::Instance.reset();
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
  EXPECT_EQ(SaveData::Instance->Coins, report["coins_end"].get<int>());
  EXPECT_EQ(report["coins_end"].get<int>(), report["coins_start"].get<int>() + report["rent_income"].get<int>() -
                                                report["coins_spent"].get<int>() + report["level_reward"].get<int>())
      << "every coin of the day is the bot's own rent or spending";
  for (const auto& entry : SaveData::Instance->PlaceablesList) EXPECT_GE(entry.remainingLife, 0);
}

}  // namespace
