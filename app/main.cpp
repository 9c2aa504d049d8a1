// gamingclub: the game, or a developer command with `gamingclub settings ...`.
#include <algorithm>
#include <csignal>
#include <iostream>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Storage.h"
#include "kit/SettingsCommand.h"
#include "services/ads/AdServices.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write fails (and is reported as a failed save) instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
  app::Options options;
  if (auto code = app::ParseOptions(argc, argv, options)) return *code;

  engine::Debug::SetStderrEnabled(true);
  engine::Debug::SetVerbose(options.verbose);
  if (!options.logFile.empty() && !engine::Debug::OpenLogFile(options.logFile)) return app::kExitUsage;
  if (options.seed) engine::Random::InitState(*options.seed);
  // The ad networks draw from a source of their own, so showing an ad never changes the game's draws.
  services::SimulatedAdSettings ads;
  ads.fillRate = options.adFillRate;
  ads.failureRate = options.adFailureRate;
  ads.maxLatency = options.adLatency;
  ads.minLatency = std::min(ads.minLatency, ads.maxLatency);
  if (options.seed) ads.seed = *options.seed;
  services::AdServices::ConfigureSimulation(ads);
  if (!options.dataDir.empty()) engine::Storage::SetPersistentDataPath(options.dataDir);
  // An unusable data folder is not fatal: the game runs and every failed save says why.
  engine::Storage::EnsurePersistentDataPath();

  if (!options.command.empty()) {
    const std::vector<std::string> args(options.command.begin() + 1, options.command.end());
    return PelkoLabs::Tobok::Settings::RunSettingsCommand(args, std::cout, std::cerr);
  }

  // Developer commands above only read or edit assets; a game holds the folder for its whole run.
  engine::DataFolderLock lock;
  std::string lockError;
  switch (lock.Acquire(engine::Storage::PersistentDataPath(), lockError)) {
    case engine::DataFolderLock::Result::HeldElsewhere:
      std::cerr << "gamingclub: another Gaming Club is running with this data folder ("
                << engine::Storage::PersistentDataPath().string() << ")\n";
      return app::kExitFailure;
    case engine::DataFolderLock::Result::Failed:
      // An unusable folder already fails every save, and says so; the game still runs.
      engine::Debug::LogWarning("Storage: the data folder is not locked: " + lockError);
      break;
    case engine::DataFolderLock::Result::Locked:
      // Nobody else writes here now: what a killed run's writes left behind goes.
      engine::Storage::RemoveStaleTemporaries(engine::Storage::PersistentDataPath());
      break;
  }

  content::RegisterAll();
  return app::RunGame(options, std::cout);
}
