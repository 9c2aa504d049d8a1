#include "app/GameLoop.h"

#include <iostream>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "frontend/WindowRunner.h"

namespace app {

int RunGame(const Options& options) {
  if (!engine::SceneManager::Exists(options.scene)) {
    std::string known;
    for (const auto& n : engine::SceneManager::RegisteredNames()) known += (known.empty() ? "" : ", ") + n;
    std::cerr << "gamingclub: unknown scene '" << options.scene << "' (scenes: " << known << ")\n";
    return kExitUsage;
  }
  if (!options.headless) {
    frontend::WindowConfig window;
    window.width = options.width;
    window.height = options.height;
    window.scene = options.scene;
    window.seconds = options.seconds;
    window.frames = options.frames;
    window.screenshotPath = options.screenshot;
    return frontend::RunWindow(window);
  }
  if (!options.screenshot.empty()) {
    std::cerr << "gamingclub: --screenshot needs the window (drop --headless)\n";
    return kExitUsage;
  }

  // Headless: a virtual clock at a fixed 1/60 s step, as fast as the CPU allows.
  engine::World world;
  engine::SceneManager::LoadScene(options.scene);
  world.Step();  // the load happens at the end of the first frame
  const double limit = options.seconds.value_or(-1.0);
  while (!world.quitRequested()) {
    if (limit >= 0.0 && world.time().unscaledTime + 1e-9 >= limit) break;
    if (options.frames && world.time().frameCount >= *options.frames) break;
    world.Step();
  }
  engine::Debug::LogVerbose("Stopped after " + std::to_string(world.time().frameCount) + " frames");
  return world.exitCode();
}

}  // namespace app
