#include "app/GameLoop.h"

#include <iostream>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace app {

int RunGame(const Options& options) {
  if (!engine::SceneManager::Exists(options.scene)) {
    std::string known;
    for (const auto& n : engine::SceneManager::RegisteredNames()) known += (known.empty() ? "" : ", ") + n;
    std::cerr << "gamingclub: unknown scene '" << options.scene << "' (scenes: " << known << ")\n";
    return kExitUsage;
  }
  if (!options.headless)
    engine::Debug::Log("This build has no window yet; running headless");

  // Headless: a virtual clock at a fixed 1/60 s step, as fast as the CPU allows.
  engine::World world;
  engine::SceneManager::LoadScene(options.scene);
  world.Step();  // the load happens at the end of the first frame
  const double limit = options.seconds.value_or(-1.0);
  while (!world.quitRequested()) {
    if (limit >= 0.0 && world.time().unscaledTime + 1e-9 >= limit) break;
    world.Step();
  }
  engine::Debug::LogVerbose("Stopped after " + std::to_string(world.time().frameCount) + " frames");
  return world.exitCode();
}

}  // namespace app
