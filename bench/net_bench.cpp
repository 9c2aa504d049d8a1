// HTTP client: what a frame pays for the client while no request is in flight.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "kit/GameManager.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "screens/TBK_Initializer.h"
#include "tests/support/ProductServerProcess.h"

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

// The start-up sync against the local product server, from the moment the connectivity check has
// answered to the placements being in force: project record, placements, overrides. Wall time.
void BM_StartupSyncAfterConnectivityCheck(benchmark::State& state) {
  gc_test_support::ProductServerProcess server;
  if (!server.Start()) {
    state.SkipWithError("the local product server did not start");
    return;
  }
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    engine::World world;
    PelkoLabs::Shared::SharedUtils::ForceLogs = true;
    PelkoLabs::Shared::ProductServer::PointAllAt(server.base());
    PelkoLabs::Tobok::Controllers::GameManager::Instance();
    std::optional<Clock::time_point> connected, done;
    const int sink = engine::Debug::AddSink([&](const engine::LogEntry& e) {
      if (e.text.find("Internet connection is available") != std::string::npos) connected = Clock::now();
      if (e.text.find("ad placements fetched") != std::string::npos) done = Clock::now();
    });
    engine::GameObject::Create("TBK_Initializer")->AddComponent<PelkoLabs::Tobok::Controllers::TBK_Initializer>();
    world.RunUntil([&] { return done.has_value(); }, 30.0);
    engine::Debug::RemoveSink(sink);
    if (!connected || !done) {
      state.SkipWithError("the sync did not finish");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(*done - *connected).count());
  }
}
BENCHMARK(BM_StartupSyncAfterConnectivityCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
