// gc_render_demo: the window on a scene of its own (see DemoScene.h), for screenshot checks and
// frame-time runs before the game's own scenes have content.
#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "frontend/WindowRunner.h"
#include "tests/render/DemoScene.h"

// Most options land straight in config and demo; those that need converting go through locals
// first. The scene must be registered before RunWindow starts, as config knows it by name alone.
int main(int argc, char** argv) {
  frontend::WindowConfig config;
  config.title = "Gaming Club render demo";
  config.scene = render_demo::kSceneName;
  bool verbose = false;
  render_demo::DemoOptions demo;
  double frameRate = 0;
  bool smoothFaces = false;
  CLI::App cli{"The window on a club-like demo scene.", "gc_render_demo"};
  cli.add_option("--width", config.width)->capture_default_str();
  cli.add_option("--height", config.height)->capture_default_str();
  cli.add_option("--seconds", config.seconds, "Stop after N seconds of real time");
  cli.add_option("--frames", config.frames, "Stop after N frames and print the frame times");
  cli.add_option("--warmup-frames", config.warmupFrames, "Frames at the start left out of the frame times");
  cli.add_option("--screenshot", config.screenshotPath, "Write the last frame as PNG on exit");
  cli.add_option("--quality", demo.qualityLevel, "Graphics quality level (0 Very Low .. 5 Ultra)");
  cli.add_option("--frame-rate", frameRate,
                 "Advance the scene by exactly 1/N s a frame, so that a frame's picture is the same on every run")
      ->check(CLI::Range(10.0, 1000.0));
  cli.add_flag("--sun-only", demo.sunOnly, "Light the scene by the sun alone (no point lamp)");
  cli.add_flag("--smooth-faces", smoothFaces, "Interpolate the light across flat faces too, as across round ones");
  cli.add_flag("--verbose", verbose);
  // On a parse error or --help this macro returns from main with CLI11's exit code, so no scene is
  // registered and no window opens.
  CLI11_PARSE(cli, argc, argv);
  engine::Debug::SetStderrEnabled(true);
  engine::Debug::SetVerbose(verbose);
  // Zero means the option was not given, and fixedStep keeps its default. When it is given, the
  // range check admits 10 to 1000, so 50 gives a step of 0.02 s.
  if (frameRate > 0) config.fixedStep = 1.0 / frameRate;
  config.flatFaces = !smoothFaces;
  render_demo::RegisterDemoScene(demo);
  return frontend::RunWindow(config);
}
