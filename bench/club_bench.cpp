// The club at work in the real gameplay scene: one frame of a busy club (every machine with a
// customer playing at it), for 50 and 200 machines, headless and with the poses a window would
// draw (walk cycles, hands on the controls); and a whole 5-minute shift with 50 machines, customers
// coming, playing, waiting and leaving, simulated headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "club/building/GamingClub.h"
#include "club/customers/CustomerBehaviour.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/machines/Machine.h"
#include "club/shift/ShiftManager.h"
#include "content/Content.h"
#include "content/club/ClubDayConfig.h"
#include "content/club/CustomerTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

namespace {

using PelkoLabs::Tobok::Generic::SaveData;

// A data folder of its own for the benchmark's save file.
struct BenchDataDir {
  BenchDataDir() {
    path = std::filesystem::temp_directory_path() / ("gc_club_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    engine::Storage::SetPersistentDataPath(path);
  }
  ~BenchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// An owned club with `machines` machines in rows on the ground east of the building, facing the
// building, 3.6 m apart; the machine kinds take turns.
void SaveFurnishedClub(int machines) {
  engine::Context context;  // the record lives until it is saved; the club's world reads it back
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData& save = *SaveData::Instance;
  save.OwnedClub = true;
  save.Coins = 1000000;
  for (int i = 0; i < machines; ++i) {
    const float x = 2.0f + 3.6f * static_cast<float>(i % 10);
    const float z = -34.0f + 3.6f * static_cast<float>(i / 10);
    save.PlaceablesList.emplace_back(i, 0, i % 5, 1000000, engine::Vector3{x, 0, z},
                                     engine::Quaternion::Euler(0, -90, 0));
  }
  save.LastObjectId = machines;
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress();
}

// Presses the named button as the player would: the pointer on its centre, down, up.
void Press(engine::World& world, const std::string& name) {
  engine::GameObject* widget = engine::GameObject::Find(name);
  const auto* rect = widget ? dynamic_cast<const engine::RectTransform*>(&widget->transform()) : nullptr;
  if (!rect || !widget->activeInHierarchy()) return;
  world.input().SetMousePosition(rect->screenRect().center());
  world.Step();
  world.input().SetMouseButton(0, true);
  world.Step();
  world.input().SetMouseButton(0, false);
  world.Step();
}

// Loads the scene from that save; `playSeconds` replaces the customers' play time when positive.
void StartClub(engine::World& world, int shiftMinutes, int playSeconds) {
  engine::SceneManager::LoadScene("GamePlay");
  world.Step();
  ShiftManager::Instance()->timeInMinutes = shiftMinutes;
  if (playSeconds > 0) {
    content::CustomersConfig customers = content::ClubDayConfig::Load().customers;
    customers.machineUsageTimeMinMax = {playSeconds, playSeconds + 1};
    content::CustomerTemplates::Register(customers);
    CustomerSpawnManager::Instance()->customersPrefabsList = content::CustomerTemplates::Load(customers);
  }
  world.Step();
  Press(world, "BriefStartButton");  // the day's briefing holds the game until then
  GamingClub::Instance()->ToggleOpenClose();
}

int Playing() {
  int n = 0;
  for (auto* c : engine::FindObjectsOfType<CustomerBehaviour>())
    if (c->currentState == CustomerBehaviour::State::UsingMachine) ++n;
  return n;
}

void BM_BusyClubFrame(benchmark::State& state) {
  const int machines = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  engine::Debug::SetStderrEnabled(false);
  content::RegisterAll();
  BenchDataDir dir;
  engine::Random::InitState(1);
  SaveFurnishedClub(machines);
  engine::World world;
  StartClub(world, 600, 100000);
  // Every machine asks within five seconds; the walk from the spawn points takes under a minute.
  if (!world.RunUntil([&] { return Playing() == machines; }, 120.0)) {
    state.SkipWithError(("only " + std::to_string(Playing()) + " customers are playing").c_str());
    return;
  }
  // A render hook that draws nothing: what the window adds beyond it is the drawing itself.
  if (drawn) world.onRender = [] {};
  world.RunFor(1.0);
  for (auto _ : state) world.Step();
  world.onRender = nullptr;
  state.counters["machines"] = machines;
  state.counters["poses_drawn"] = drawn;
  state.counters["customers_playing"] = Playing();
  // Frame time per machine (with its customer): flat when the frame grows linearly.
  if (machines > 0)
    state.counters["us_per_machine"] = benchmark::Counter(static_cast<double>(state.iterations()) * machines,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyClubFrame)
    ->ArgsProduct({{0, 50, 200}, {0, 1}})
    ->ArgNames({"machines", "drawn"})
    ->Unit(benchmark::kMicrosecond);

// A whole shift: frames of `1/range(1)` seconds (what `--headless --frame-rate N` steps).
void BM_FullShift(benchmark::State& state) {
  const int machines = static_cast<int>(state.range(0));
  const double dt = 1.0 / static_cast<double>(state.range(1));
  engine::Debug::SetStderrEnabled(false);
  content::RegisterAll();
  BenchDataDir dir;
  int served = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::InitState(1);
    SaveFurnishedClub(machines);
    {
      engine::World world;
      StartClub(world, 5, 0);
      state.ResumeTiming();
      world.RunUntil([] { return ShiftManager::Instance()->ShiftHasEnded(); }, 301.0, dt);
      state.PauseTiming();
      served = 0;
      for (auto* m : engine::FindObjectsOfType<Machine>()) served += 1000000 - m->remainingLife;
    }
    state.ResumeTiming();
  }
  state.counters["machines"] = machines;
  state.counters["plays"] = served;
}
BENCHMARK(BM_FullShift)->Args({50, 60})->Args({50, 20})->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
