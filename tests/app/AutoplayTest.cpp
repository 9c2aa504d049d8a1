// The autoplay bot in-process, on a club whose machines are worn: it repairs them as they break and
// still ends the day.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameLoop.h"
#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/shared/SharedUtils.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/ads/AdServices.h"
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
    return nlohmann::json::parse(PlayDayText(shiftMinutes, 7, exitCode), nullptr, false);
  }
  // The summary line as printed, after `--seed seed` (and `--frame-rate N` when given).
  static std::string PlayDayText(int shiftMinutes, std::uint64_t seed, int& exitCode, int frameRate = 0) {
    engine::Random::InitState(seed);
    app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.autoplay = true;
    options.shiftMinutes = shiftMinutes;
    if (frameRate > 0) options.frameRate = frameRate;
    std::ostringstream out;
    exitCode = app::RunGame(options, out);
    return out.str();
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

// --seed promises repeatable runs: the same seed from the same save gives the same day, to the byte.
TEST_F(AutoplayTest, OneSeedPlaysTheSameDayAndAnotherSeedADifferentOne) {
  const std::string start = engine::Storage::ReadAllText(PelkoLabs::Tobok::Generic::TBK_SaveSystem::GetSavePath())
                                .value_or("");  // none yet: a first run, the bot buys and furnishes the club
  // The outside services answer in real time, which no seed controls: the days are played by a
  // player who has answered the consent question, with ad networks that never fill.
  services::SimulatedAdSettings noAds;
  noAds.fillRate = 0;
  services::AdServices::ConfigureSimulation(noAds);
  struct Run {
    std::string summary, save;
  };
  auto play = [&](std::uint64_t seed) {
    const std::string path = PelkoLabs::Tobok::Generic::TBK_SaveSystem::GetSavePath();
    std::filesystem::remove(path);
    if (!start.empty()) {
      EXPECT_TRUE(engine::Storage::WriteAllTextAtomic(path, start));
    }
    EXPECT_TRUE(engine::Storage::WriteAllTextAtomic(engine::PlayerPrefs::FilePath(), R"({"ConsentGiven": 1})"));
    engine::PlayerPrefs::Reload();
    int code = -1;
    Run run{PlayDayText(2, seed, code, 20), engine::Storage::ReadAllText(path).value_or("<no save>")};
    EXPECT_EQ(code, 0) << run.summary;
    return run;
  };
  const Run first = play(11), again = play(11), other = play(12);
  ASSERT_FALSE(first.summary.empty());
  EXPECT_EQ(first.summary, again.summary);
  EXPECT_EQ(first.save, again.save) << "the save file, byte for byte";
  EXPECT_NE(first.save, other.save) << "another seed plays another day";
}

}  // namespace
