// Analytics, in-game ads and interval ads: what the three cost a frame while idle during play, and
// what one analytics event costs to write.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/rendering/Camera.h"
#include "engine/storage/Storage.h"
#include "kit/TBK_IntervalAd.h"
#include "mediation/VT_Gadsme.h"
#include "mediation/VT_GadsmeInteraction.h"
#include "mediation/VT_GameAnalytics.h"
#include "services/analytics/SimulatedAnalyticsService.h"

namespace {

using PelkoLabs::Tobok::Controllers::TBK_IntervalAd;

// mkdtemp fills in the X's in place, so `pattern` holds the real folder name afterwards; on
// failure the path returned is empty.
std::filesystem::path TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gc-ingame-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The baseline for the next benchmark, which has a camera too, so the camera's own cost cancels
// out when the two are compared.
void BM_FrameOfAnEmptyWorldWithACamera(benchmark::State& state) {
  engine::World world;
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameOfAnEmptyWorldWithACamera)->Unit(benchmark::kMicrosecond);

// The analytics adapter and the in-game ads started, the tap handler watching the pointer through
// the camera, an interval ad counting down its interval.
void BM_FrameWithTheThreeIdle(benchmark::State& state) {
  const auto folder = TempFolder();
  engine::World world;
  engine::Storage::SetPersistentDataPath(folder);
  // Gives LoadScene a scene of that name to load whose builder adds nothing, so no scene content
  // enters the frame time.
  engine::SceneManager::Register("GamePlay", [] {});
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  auto* facade = engine::GameObject::Create("Vantor");
  facade->AddComponent<PelkoLabs::Vantor::VT_GameAnalytics>()->InitializeAnalytics();
  engine::GameObject::Create("HUD")->AddComponent<PelkoLabs::Vantor::VT_GadsmeInteraction>();
  facade->AddComponent<PelkoLabs::Vantor::VT_Gadsme>()->UpdateCamera(camera);
  auto* ad = engine::GameObject::Create("IntervalAd")->AddComponent<TBK_IntervalAd>();
  world.Step();
  // The intervals are far longer than the six seconds of play below, so the countdown is still
  // under way when the timing starts.
  ad->ReadAdConfig(R"({"Interval": 100000, "ImpressionThreshold": 3, "IntervalAfterThreshold": 100000})");
  engine::SceneManager::LoadScene("GamePlay");
  world.RunFor(6.0);
  // Without a running countdown the loop would time a cheaper frame than the one meant.
  if (!ad->intervalStarted) state.SkipWithError("the interval is not counting");
  for (auto _ : state) world.Step();
  engine::SceneManager::ClearRegistry();
  engine::Storage::ResetPersistentDataPath();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameWithTheThreeIdle)->Unit(benchmark::kMicrosecond);

// The inner block ends the service and its context before the folder they worked in is deleted.
// Creating and initializing the service happen outside the timed loop.
void BM_AnalyticsEventWritten(benchmark::State& state) {
  const auto folder = TempFolder();
  {
    engine::Context context;
    services::SimulatedAnalyticsService service(folder);
    service.Initialize();
    // Counts events, and the remainder turns the count into a level from 1 to 10: the first event
    // gives 1 % 10 + 1 = 2, the ninth 10, the tenth 1. The names thus stay few however many
    // iterations run.
    int level = 0;
    for (auto _ : state)
      service.NewProgressionEvent(services::ProgressionStatus::Complete, std::to_string(++level % 10 + 1));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsEventWritten)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
