#pragma once
// What the club benchmarks share: a data folder of their own, and a save of an owned, furnished club.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/storage/Storage.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

namespace bench_support {

struct BenchDataDir {
  explicit BenchDataDir(const std::string& name) {
    path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    engine::Storage::SetPersistentDataPath(path);
  }
  ~BenchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// The game's assets with a wider ground under the club (`groundSize` metres square), for layouts
// that do not fit on the shipped one; the club itself is unchanged. Lives in a folder of its own,
// and puts the shipped assets back when it goes.
struct WideGround {
  explicit WideGround(float groundSize) : shipped(engine::Resources::AssetsRoot()) {
    root = std::filesystem::temp_directory_path() / ("gc_wide_ground_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::copy(shipped, root, std::filesystem::copy_options::recursive);
    const std::filesystem::path club = root / "club.json";
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(club));
    config["building"]["groundSize"] = groundSize;
    std::ofstream(club) << config.dump(4);
    engine::Resources::SetAssetsRoot(root);
  }
  ~WideGround() {
    engine::Resources::SetAssetsRoot(shipped);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path shipped;
  std::filesystem::path root;
};

// An owned club with `machines` machines in rows of `perRow` on the ground east of the building,
// facing the building, 3.6 m apart; the machine kinds take turns.
inline void SaveFurnishedClub(int machines, int perRow, int remainingLife) {
  using PelkoLabs::Tobok::Generic::SaveData;
  engine::Context context;  // the record lives until it is saved; the club's world reads it back
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData& save = *SaveData::Instance;
  save.OwnedClub = true;
  save.Coins = 1000000;
  for (int i = 0; i < machines; ++i) {
    const float x = 2.0f + 3.6f * static_cast<float>(i % perRow);
    const float z = -34.0f + 3.6f * static_cast<float>(i / perRow);
    save.PlaceablesList.emplace_back(i, 0, i % 5, remainingLife, engine::Vector3{x, 0, z},
                                     engine::Quaternion::Euler(0, -90, 0));
  }
  save.LastObjectId = machines;
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress();
}

}  // namespace bench_support
