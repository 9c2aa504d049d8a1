// The mediation facade and the simulated ad services with nothing to show: the frame cost they add.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/VT_AdMob.h"
#include "mediation/Vantor.h"
#include "services/ads/AdServices.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace {

using PelkoLabs::Vantor::Vantor;

void BM_FrameOfAnEmptyWorld(benchmark::State& state) {
  engine::World world;
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameOfAnEmptyWorld)->Unit(benchmark::kMicrosecond);

// The facade started, AdMob and the mediation service initialised on the simulated network, every
// load answered (no fill, so nothing is on screen), the ad timer run out.
void BM_FrameWithIdleMediation(benchmark::State& state) {
  services::SimulatedAdSettings settings;
  settings.fillRate = 0;
  settings.failureRate = 0;
  settings.minLatency = settings.maxLatency = 0.1f;
  services::AdServices::ConfigureSimulation(settings);
  engine::World world;
  PelkoLabs::Shared::ProductServer::PointAllAt("http://127.0.0.1:1");
  PelkoLabs::Vantor::VTSettings::Instance().TimerValue = 1;
  auto* vantor = engine::GameObject::Create("Vantor")->AddComponent<Vantor>();
  vantor->StartMediation();
  world.RunUntil([&] { return vantor->IsInitialized && vantor->canShowAd && vantor->AdMob(); }, 10.0);
  world.RunFor(2.0);
  auto* network = services::AdServices::Simulation();
  if (!vantor->IsInitialized || !network || network->FullScreenShowing()) state.SkipWithError("not settled");
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWithIdleMediation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
