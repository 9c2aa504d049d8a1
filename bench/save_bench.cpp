// Cost of one save with 1,000 placed objects, split into the in-memory work (the hashed text, its
// digest, the stored text) and the file write, next to a plain SHA-256 over as many bytes.
// Goal: the in-memory work costs at most ten times two SHA-256 passes over the saved text, i.e. the
// "ratio" counter of InMemoryVsTwoSha256 stays at or below 10.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Record.h"
#include "engine/storage/Storage.h"
#include "engine/core/Context.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

namespace {

using PelkoLabs::Tobok::Generic::PlaceableObjectData;
using PelkoLabs::Tobok::Generic::PlayerData;
using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Generic::TBK_SaveSystem;

constexpr int kPlacedObjects = 1000;

// A record as a long-played club would have it, in a private data folder.
class SaveFixture {
 public:
  SaveFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gamingclub-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder_ = pattern;
    engine::Storage::SetPersistentDataPath(folder_);

    auto record = std::make_shared<SaveData>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-20.0f, 20.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    for (int i = 0; i < kPlacedObjects; ++i) {
      record->PlaceablesList.emplace_back(i, i % 4, i % 9, 10 + i % 7, engine::Vector3(coord(rng), 0.0f, coord(rng)),
                                          engine::Quaternion::Euler(0.0f, angle(rng), 0.0f));
    }
    record->LastObjectId = kPlacedObjects;
    record->OwnedClub = true;
    record->ClubName = "Benchmark Arcade";
    record->PlayersData = {PlayerData(true), PlayerData(true), PlayerData(false), PlayerData(false)};
    SaveData::Instance = record;
  }
  ~SaveFixture() {
    engine::Storage::ResetPersistentDataPath();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  engine::Context context_;  // holds the record for this fixture only
  std::filesystem::path folder_;
};

// What SaveProgress does before it touches the disk.
std::string InMemorySave() {
  SaveData::Instance->hashOfSaveData = TBK_SaveSystem::HashGenerator(TBK_SaveSystem::SaveObjectJSON());
  return engine::ToJsonText(*SaveData::Instance);
}

void SaveProgressWhole(benchmark::State& state) {
  SaveFixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(TBK_SaveSystem::SaveProgress());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(InMemorySave().size()));
}
BENCHMARK(SaveProgressWhole)->Unit(benchmark::kMicrosecond);

// What the frame pays for a save when the save worker writes it: the copy of the record handed over.
// A save every frame, as fast as the loop runs, mostly replaces a copy still waiting; the worker's
// own writes are not in the main thread's CPU time.
void SaveProgressInBackground(benchmark::State& state) {
  SaveFixture fixture;
  TBK_SaveSystem::SetBackgroundSaving(true);
  for (auto _ : state) benchmark::DoNotOptimize(TBK_SaveSystem::SaveProgress());
  TBK_SaveSystem::FinishPendingSave();
  state.counters["saves_failed"] = TBK_SaveSystem::Status().failedSaves;
  TBK_SaveSystem::SetBackgroundSaving(false);
}
BENCHMARK(SaveProgressInBackground)->Unit(benchmark::kMicrosecond);

void SaveInMemoryWork(benchmark::State& state) {
  SaveFixture fixture;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = InMemorySave();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["saved_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveInMemoryWork)->Unit(benchmark::kMicrosecond);

void SaveHashedTextOnly(benchmark::State& state) {
  SaveFixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(TBK_SaveSystem::SaveObjectJSON());
}
BENCHMARK(SaveHashedTextOnly)->Unit(benchmark::kMicrosecond);

void SaveFileWriteOnly(benchmark::State& state) {
  SaveFixture fixture;
  const std::string text = InMemorySave();
  const std::string path = TBK_SaveSystem::GetSavePath();
  engine::Storage::EnsurePersistentDataPath();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Storage::WriteAllTextAtomic(path, text));
}
BENCHMARK(SaveFileWriteOnly)->Unit(benchmark::kMicrosecond);

void Sha256SameBytes(benchmark::State& state) {
  SaveFixture fixture;
  const std::string text = InMemorySave();
  for (auto _ : state) benchmark::DoNotOptimize(TBK_SaveSystem::HashGenerator(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(Sha256SameBytes)->Unit(benchmark::kMicrosecond);

// Both sides measured in the same loop so that the ratio compares like with like.
void InMemoryVsTwoSha256(benchmark::State& state) {
  SaveFixture fixture;
  using Clock = std::chrono::steady_clock;
  Clock::duration inMemory{}, twoSha{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::string text = InMemorySave();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(TBK_SaveSystem::HashGenerator(text));
    benchmark::DoNotOptimize(TBK_SaveSystem::HashGenerator(text));
    const auto t2 = Clock::now();
    inMemory += t1 - t0;
    twoSha += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["in_memory_us"] = std::chrono::duration<double, std::micro>(inMemory).count() / n;
  state.counters["two_sha256_us"] = std::chrono::duration<double, std::micro>(twoSha).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(inMemory) / std::chrono::duration<double>(twoSha);
}
BENCHMARK(InMemoryVsTwoSha256)->Unit(benchmark::kMicrosecond);

// Reading the saved text back onto a record, as a load does: straight from the text, and through a
// JSON tree (the general path, taken by text not in the plain form).
void LoadRecordFromText(benchmark::State& state) {
  SaveFixture fixture;
  const std::string text = InMemorySave();
  for (auto _ : state) {
    SaveData record;
    benchmark::DoNotOptimize(engine::FromJsonOverwrite(text, record));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(LoadRecordFromText)->Unit(benchmark::kMicrosecond);

void LoadRecordThroughTree(benchmark::State& state) {
  SaveFixture fixture;
  const std::string text = InMemorySave();
  for (auto _ : state) {
    SaveData record;
    engine::FromJsonOverwrite(engine::ParseJsonText(text), record);
    benchmark::DoNotOptimize(record);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(LoadRecordThroughTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
