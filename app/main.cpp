// gamingclub: the game, or a developer command with `gamingclub settings ...`.
#include <iostream>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "content/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/storage/Storage.h"
#include "kit/SettingsCommand.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::ParseOptions(argc, argv, options)) return *code;

  engine::Debug::SetStderrEnabled(true);
  engine::Debug::SetVerbose(options.verbose);
  if (!options.logFile.empty() && !engine::Debug::OpenLogFile(options.logFile)) return app::kExitUsage;
  if (options.seed) engine::Random::InitState(*options.seed);
  if (!options.dataDir.empty()) engine::Storage::SetPersistentDataPath(options.dataDir);
  // An unusable data folder is not fatal: the game runs and every failed save says why.
  engine::Storage::EnsurePersistentDataPath();

  if (!options.command.empty()) {
    const std::vector<std::string> args(options.command.begin() + 1, options.command.end());
    return PelkoLabs::Tobok::Settings::RunSettingsCommand(args, std::cout, std::cerr);
  }

  content::RegisterAll();
  return app::RunGame(options, std::cout);
}
