// gc_furnished_save DATA_DIR MACHINES: writes a save file in DATA_DIR with the club owned and
// MACHINES machines (the five kinds in turn) on the ground east of the building, in rows of ten,
// for timing the window on a busy club: `gamingclub --data-dir DATA_DIR --scene GamePlay
// --autoplay --frames N` then opens it and customers come to every machine.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gc_furnished_save DATA_DIR MACHINES\n";
    return 2;
  }
  int machines = 0;
  try {
    machines = std::stoi(argv[2]);
  } catch (const std::exception&) {
    machines = -1;
  }
  if (machines < 0 || machines > 1000) {
    std::cerr << "gc_furnished_save: MACHINES must be 0 to 1000\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  engine::Storage::SetPersistentDataPath(argv[1]);
  using PelkoLabs::Tobok::Generic::SaveData;
  engine::Context context;
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData& save = *SaveData::Instance;
  save.OwnedClub = true;
  save.ClubName = "Busy Arcade";
  save.Coins = 1000000;
  for (int i = 0; i < machines; ++i) {
    const float x = 2.0f + 3.6f * static_cast<float>(i % 10);
    const float z = -34.0f + 3.6f * static_cast<float>(i / 10);
    save.PlaceablesList.emplace_back(i, 0, i % 5, 1000000, engine::Vector3{x, 0, z},
                                     engine::Quaternion::Euler(0, -90, 0));
  }
  save.LastObjectId = machines;
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress();
  std::cout << "gc_furnished_save: " << machines << " machines in " << argv[1] << "\n";
  return 0;
}
