// The club at work in the real gameplay scene: one frame of a busy club (every machine with a
// customer playing at it), for 50, 200 and 1,000 machines, headless and with the poses a window would
// draw (walk cycles, hands on the controls); and a whole 5-minute shift with 50 machines, customers
// coming, playing, waiting and leaving, simulated headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "club/building/GamingClub.h"
#include "club/customers/CustomerBehaviour.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/machines/Machine.h"
#include "club/shift/ShiftManager.h"
#include "bench/FurnishedClub.h"
#include "tests/support/ads/QuietAdServices.h"
#include "content/Content.h"
#include "content/club/ClubDayConfig.h"
#include "content/club/CustomerTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Registered.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "kit/GameManager.h"
#include "kit/GameTutorial.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

namespace {

using PelkoLabs::Tobok::Generic::SaveData;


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
  // The benchmark runs the club, not the day's tutorial: it goes, its objective done, as if read.
  if (auto* tutorial = engine::FindObjectOfType<PelkoLabs::Tobok::Controllers::GameTutorial>(true)) {
    engine::DestroyImmediate(&tutorial->gameObject());
    PelkoLabs::Tobok::Controllers::GameManager::Instance().ObjectiveComplete();
  }
  world.Step();
  Press(world, "BriefStartButton");  // the day's briefing holds the game until then
  GamingClub::Instance()->ToggleOpenClose();
}

// Read from the customers' own list: a scan of every object each frame would cost more than the
// frames it waits for (1,000 machines are some 25,000 objects).
int Playing() {
  int n = 0;
  for (auto* c : engine::Registered<CustomerBehaviour>::Active())
    if (c->currentState == CustomerBehaviour::State::UsingMachine) ++n;
  return n;
}

// Up to 200 machines stand in rows of 10 on the shipped ground; more in rows of 40 on a wider one
// (1,000 machines: 144 m by 90 m east of the building).
void BM_BusyClubFrame(benchmark::State& state) {
  const int machines = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  const bool wide = machines > 200;
  engine::Debug::SetStderrEnabled(false);
  std::optional<bench_support::WideGround> ground;
  if (wide) ground.emplace(400.0f);
  content::RegisterAll();
  bench_support::BenchDataDir dir("gc_club_bench");
  gc_test_support::QuietAdServices quietAds;  // no ad and no consent question over the club
  engine::Random::InitState(1);
  bench_support::SaveFurnishedClub(machines, wide ? 40 : 10, 1000000);
  engine::World world;
  StartClub(world, 600, 100000);
  // Every machine asks within five seconds; the walk from the spawn points takes under a minute on
  // the shipped ground and under three on the wide one.
  if (!world.RunUntil([&] { return Playing() == machines; }, wide ? 300.0 : 120.0)) {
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
    ->ArgsProduct({{0, 50, 200, 1000}, {0, 1}})
    ->ArgNames({"machines", "drawn"})
    ->Unit(benchmark::kMicrosecond);

// A whole shift: frames of `1/range(1)` seconds (what `--headless --frame-rate N` steps).
void BM_FullShift(benchmark::State& state) {
  const int machines = static_cast<int>(state.range(0));
  const double dt = 1.0 / static_cast<double>(state.range(1));
  engine::Debug::SetStderrEnabled(false);
  content::RegisterAll();
  bench_support::BenchDataDir dir("gc_club_bench");
  gc_test_support::QuietAdServices quietAds;
  int served = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::InitState(1);
    bench_support::SaveFurnishedClub(machines, 10, 1000000);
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
