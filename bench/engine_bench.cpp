// Frame cost of the object core: many idle components, many waiting timed tasks.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The counter is the only work, so the time measured is mostly that of reaching each Update.
struct Idle : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Waits an hour at a time and then waits again, so the task never finishes and the number of
// waiting tasks stays constant.
struct Waiter : Component {
  Task Wait() {
    for (;;) co_await WaitForSeconds{3600.0f};
  }
  void Start() override { StartCoroutine(Wait()); }
};

// Ten components go on each object, so 10,000 components make 1,000 objects. The first Step is
// left out of the timing.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n / 10; ++i) {
    auto* obj = GameObject::Create("obj");
    for (int c = 0; c < 10; ++c) obj->AddComponent<Idle>();
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.counters["components"] = n;
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The untimed Step runs Start on each object, which launches its task; the count check proves that
// all n are there. As a worked case for ns_per_task, 1,000 frames of 1,000 tasks in 0.01 s give
// 0.01 / (1,000,000 * 1e-9) = 10.
void BM_FrameWithWaitingTasks(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("waiter")->AddComponent<Waiter>();
  world.Step();
  if (world.RunningTaskCount() != static_cast<std::size_t>(n)) state.SkipWithError("tasks did not start");
  for (auto _ : state) world.Step();
  state.counters["tasks"] = n;
  // Per task: flat when the frame grows linearly with the tasks waiting.
  state.counters["ns_per_task"] = benchmark::Counter(static_cast<double>(state.iterations()) * n * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithWaitingTasks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
