// HTTP client: what a frame pays for the client while no request is in flight.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace {

void BM_HttpPollIdle(benchmark::State& state) {
  engine::World world;
  auto& client = world.GetSystem<engine::net::HttpClient>();
  for (auto _ : state) {
    client.Poll();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HttpPollIdle);

// A whole empty frame with the client in the world, for comparison with one without it.
void BM_FrameWithIdleHttpClient(benchmark::State& state) {
  engine::World world;
  if (state.range(0)) world.GetSystem<engine::net::HttpClient>();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWithIdleHttpClient)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
