// A headless working day of the gameplay scene played by the autoplay bot, as
// `gamingclub --headless --scene GamePlay --autoplay` plays it: from a fresh data folder (the club is
// bought, furnished, run and closed) to the next level opening. "x_real_time" is the day's game-clock
// seconds per second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameLoop.h"
#include "content/Content.h"
#include "engine/core/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "services/ads/AdServices.h"

namespace {

void BM_HeadlessAutoplayDay(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  content::RegisterAll();
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "gc_day_bench";
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::filesystem::path folder = base / std::to_string(run++);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Storage::SetPersistentDataPath(folder);
    engine::Random::InitState(7);
    services::SimulatedAdSettings ads;
    ads.seed = 7;
    services::AdServices::ConfigureSimulation(ads);
    app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.autoplay = true;
    std::ostringstream out;
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    const int exitCode = app::RunGame(options, out);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    state.PauseTiming();
    const auto summary = nlohmann::json::parse(out.str(), nullptr, false);
    if (exitCode != 0 || !summary.is_object() || summary.value("outcome", "") != "won") {
      state.SkipWithError(("the day did not end in a win: " + out.str()).c_str());
      break;
    }
    gameSeconds += summary.value("day_seconds", 0.0);
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(base);
  if (wallSeconds > 0.0) state.counters["x_real_time"] = gameSeconds / wallSeconds;
  state.counters["day_seconds"] = run > 0 ? gameSeconds / run : 0.0;
}
BENCHMARK(BM_HeadlessAutoplayDay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
