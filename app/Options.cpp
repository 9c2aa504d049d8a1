#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Gaming Club: buy a gaming club, furnish it, open it, collect the rent.", "gamingclub"};
  cli.set_version_flag("--version", "gamingclub " GC_VERSION);
  cli.add_flag("--headless", out.headless, "Run without a window, on a virtual clock (1/60 s frames, as fast as possible)");
  cli.add_option("--frame-rate", out.frameRate,
                 "Frames per second of game time instead of 60 (fewer, longer frames simulate faster); in the window, "
                 "each drawn frame then advances the game by exactly one such step")
      ->check(CLI::Range(10, 1000));
  cli.add_option("--scene", out.scene, "First scene to open")->capture_default_str();
  cli.add_option("--seconds", out.seconds, "Stop after N seconds on the game clock")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", out.dataDir, "Folder for the save file and preferences (default $XDG_DATA_HOME/gamingclub)");
  cli.add_option("--seed", out.seed, "Seed of the random source, for repeatable runs");
  cli.add_option("--log-file", out.logFile, "Also append the log to this file");
  cli.add_flag("--verbose", out.verbose, "Log the engine's own diagnostics too");
  cli.add_option("--width", out.width, "Window width in points")->capture_default_str()->check(CLI::Range(320, 16384));
  cli.add_option("--height", out.height, "Window height in points")->capture_default_str()->check(CLI::Range(200, 16384));
  cli.add_option("--screenshot", out.screenshot, "On exit, write the last frame as PNG (and FILE.labels.json)");
  cli.add_option("--frames", out.frames, "Stop after N frames; in the window, print the frame times")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--autoplay", out.autoplay,
               "Play one day of the GamePlay scene by itself; print a JSON line of the results at exit");
  cli.add_option("--shift-minutes", out.shiftMinutes, "Length of the day's shift in the GamePlay scene, in minutes")
      ->check(CLI::Range(1, 24 * 60));

  auto* settings = cli.add_subcommand("settings", "Inspect or edit the kit settings asset (run 'settings help')");
  settings->allow_extras();
  settings->prefix_command();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);  // prints help, version or the error
    return code == 0 ? kExitOk : kExitUsage;
  }
  if (settings->parsed()) {
    out.command = {"settings"};
    for (const auto& extra : settings->remaining()) out.command.push_back(extra);
  }
  return std::nullopt;
}

}  // namespace app
