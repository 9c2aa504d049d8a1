// Start-up of the gameplay scene from a save with many placed objects: reading and checking the save
// file, building the scene and recreating every saved object, up to its first frame (the navmesh bakes
// on a worker meanwhile). It should grow linearly with the objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "club/placement/PlaceableBase.h"
#include "bench/FurnishedClub.h"
#include "content/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/storage/Storage.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

namespace {

enum class Until { FirstFrame, NavMeshReady };

// What one restored object is made of, on average: its objects and their components (transforms
// included), hidden ones too.
struct Makeup {
  double objects = 0, components = 0;
};

void CountTree(const engine::GameObject& obj, Makeup& sum) {
  sum.objects += 1;
  sum.components += static_cast<double>(obj.components().size());
  for (const engine::Transform* child : obj.transform().children()) CountTree(child->gameObject(), sum);
}

Makeup MakeupOf(const std::vector<PlaceableBase*>& placed) {
  Makeup sum;
  for (const PlaceableBase* p : placed) CountTree(p->gameObject(), sum);
  if (!placed.empty()) sum.objects /= static_cast<double>(placed.size()), sum.components /= static_cast<double>(placed.size());
  return sum;
}

// Time to the first frame; with NavMeshReady, also until the navmesh that the worker bakes meanwhile
// is in (what the first customer's walk would wait for).
void StartWithPlacedObjects(benchmark::State& state, Until until) {
  const int objects = static_cast<int>(state.range(0));
  engine::Debug::SetStderrEnabled(false);
  content::RegisterAll();
  bench_support::BenchDataDir dir("gc_startup_bench");
  bench_support::SaveFurnishedClub(objects, 100, 10);
  int restored = 0;
  Makeup makeup;
  for (auto _ : state) {
    std::optional<engine::World> world;
    world.emplace();  // a new run: the save is read back from the file
    engine::SceneManager::LoadScene("GamePlay");
    world->Step();  // built
    world->Step();  // first frame: the saved objects are recreated
    if (until == Until::NavMeshReady && !world->GetSystem<engine::NavMeshSystem>().navMesh())
      state.SkipWithError("no navmesh");
    state.PauseTiming();
    const std::vector<PlaceableBase*> placed = engine::FindObjectsOfType<PlaceableBase>();
    restored = static_cast<int>(placed.size());
    makeup = MakeupOf(placed);
    world.reset();  // tearing down is not start-up (BM_UnloadPlacedObjects)
    state.ResumeTiming();
  }
  if (restored < objects) state.SkipWithError(("only " + std::to_string(restored) + " objects restored").c_str());
  state.counters["objects"] = objects;
  state.counters["objects_each"] = makeup.objects;
  state.counters["components_each"] = makeup.components;
  state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StartWithPlacedObjects(benchmark::State& state) { StartWithPlacedObjects(state, Until::FirstFrame); }
void BM_StartUntilNavMeshReady(benchmark::State& state) { StartWithPlacedObjects(state, Until::NavMeshReady); }
BENCHMARK(BM_StartWithPlacedObjects)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartUntilNavMeshReady)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Leaving the scene (quitting, or back to the menu) with the club furnished.
void BM_UnloadPlacedObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  engine::Debug::SetStderrEnabled(false);
  content::RegisterAll();
  bench_support::BenchDataDir dir("gc_startup_bench");
  bench_support::SaveFurnishedClub(objects, 100, 10);
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<engine::World> world;
    world.emplace();
    engine::SceneManager::LoadScene("GamePlay");
    world->Step();
    world->Step();
    world->GetSystem<engine::NavMeshSystem>().navMesh();  // the worker is done
    state.ResumeTiming();
    world.reset();
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_UnloadPlacedObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
