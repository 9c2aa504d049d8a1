// gc_render_demo: the window on a scene of its own (see DemoScene.h), for screenshot checks and
// frame-time runs before the game's own scenes have content.
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "frontend/WindowRunner.h"
#include "tests/render/DemoScene.h"

int main(int argc, char** argv) {
  frontend::WindowConfig config;
  config.title = "Gaming Club render demo";
  config.scene = render_demo::kSceneName;
  bool verbose = false;
  int quality = -1;
  CLI::App cli{"The window on a club-like demo scene.", "gc_render_demo"};
  cli.add_option("--width", config.width)->capture_default_str();
  cli.add_option("--height", config.height)->capture_default_str();
  cli.add_option("--seconds", config.seconds, "Stop after N seconds of real time");
  cli.add_option("--frames", config.frames, "Stop after N frames and print the frame times");
  cli.add_option("--warmup-frames", config.warmupFrames, "Frames at the start left out of the frame times");
  cli.add_option("--screenshot", config.screenshotPath, "Write the last frame as PNG on exit");
  cli.add_option("--quality", quality, "Graphics quality level (0 Very Low .. 5 Ultra)");
  cli.add_flag("--verbose", verbose);
  CLI11_PARSE(cli, argc, argv);
  engine::Debug::SetStderrEnabled(true);
  engine::Debug::SetVerbose(verbose);
  render_demo::RegisterDemoScene(quality);
  return frontend::RunWindow(config);
}
