#include "app/GameLoop.h"

#include <iostream>

#include "app/AutoplayBot.h"
#include "club/shift/ShiftManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace app {

namespace {

constexpr const char* kGamePlay = "GamePlay";

// Scene data the command line overrides, set after the scene is built and before its first frame.
void ApplyOverrides(const Options& options) {
  if (!options.shiftMinutes) return;
  if (auto* shift = ShiftManager::Instance()) shift->timeInMinutes = *options.shiftMinutes;
}

}  // namespace

int RunGame(const Options& options, std::ostream& out) {
  if (!engine::SceneManager::Exists(options.scene)) {
    std::string known;
    for (const auto& n : engine::SceneManager::RegisteredNames()) known += (known.empty() ? "" : ", ") + n;
    std::cerr << "gamingclub: unknown scene '" << options.scene << "' (scenes: " << known << ")\n";
    return kExitUsage;
  }
  if (options.autoplay && options.scene != kGamePlay) {
    std::cerr << "gamingclub: --autoplay plays the " << kGamePlay << " scene (use --scene " << kGamePlay << ")\n";
    return kExitUsage;
  }
  if (!options.headless) engine::Debug::Log("This build has no window yet; running headless");

  // Headless: a virtual clock at a fixed 1/60 s step, as fast as the CPU allows.
  engine::World world;
  engine::SceneManager::LoadScene(options.scene);
  world.Step();  // the load happens at the end of the first frame
  ApplyOverrides(options);
  engine::Ref<AutoplayBot> bot;
  if (options.autoplay) bot = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();

  const double limit = options.seconds.value_or(-1.0);
  while (!world.quitRequested()) {
    if (limit >= 0.0 && world.time().unscaledTime + 1e-9 >= limit) break;
    if (bot && bot->finished()) break;
    world.Step();
  }
  engine::Debug::LogVerbose("Stopped after " + std::to_string(world.time().frameCount) + " frames");
  if (options.autoplay) {
    if (!bot) {
      std::cerr << "gamingclub: the autoplay bot left with its scene\n";
      return kExitFailure;
    }
    const AutoplayReport report = bot->Report();
    out << AutoplayReport(report).ToJsonLine() << std::endl;
    // A day the bot could not finish is a failure; a run cut short by --seconds is not.
    if (report.stopped_by.rfind("stuck", 0) == 0) return kExitFailure;
  }
  return world.exitCode();
}

}  // namespace app
