// Start-up of the gameplay scene from a save with many placed objects: reading and checking the save
// file, building the scene and recreating every saved object, up to its first frame. It should grow
// linearly with the objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "club/placement/PlaceableBase.h"
#include "content/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Storage.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

namespace {

using PelkoLabs::Tobok::Generic::SaveData;

struct BenchDataDir {
  BenchDataDir() {
    path = std::filesystem::temp_directory_path() / ("gc_startup_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    engine::Storage::SetPersistentDataPath(path);
  }
  ~BenchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// An owned club with `objects` machines in a grid east of the building, the kinds taking turns.
void SaveFurnishedClub(int objects) {
  engine::Context context;
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData& save = *SaveData::Instance;
  save.OwnedClub = true;
  for (int i = 0; i < objects; ++i) {
    const float x = 2.0f + 3.6f * static_cast<float>(i % 100);
    const float z = -34.0f + 3.6f * static_cast<float>(i / 100);
    save.PlaceablesList.emplace_back(i, 0, i % 5, 10, engine::Vector3{x, 0, z}, engine::Quaternion::Euler(0, -90, 0));
  }
  save.LastObjectId = objects;
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress();
}

void BM_StartWithPlacedObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  engine::Debug::SetStderrEnabled(false);
  content::RegisterAll();
  BenchDataDir dir;
  SaveFurnishedClub(objects);
  int restored = 0;
  for (auto _ : state) {
    std::optional<engine::World> world;
    world.emplace();  // a new run: the save is read back from the file
    engine::SceneManager::LoadScene("GamePlay");
    world->Step();  // built
    world->Step();  // first frame: the saved objects are recreated
    state.PauseTiming();
    restored = static_cast<int>(engine::FindObjectsOfType<PlaceableBase>().size());
    world.reset();  // tearing down is not start-up
    state.ResumeTiming();
  }
  if (restored < objects) state.SkipWithError(("only " + std::to_string(restored) + " objects restored").c_str());
  state.counters["objects"] = objects;
  state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartWithPlacedObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
