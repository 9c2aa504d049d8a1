#include "app/GameLoop.h"

#include <iostream>
#include <optional>

#include "app/AutoplayBot.h"
#include "club/shift/ShiftManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frontend/WindowRunner.h"
#include "kit/GameManager.h"

namespace app {

namespace {

constexpr const char* kGamePlay = "GamePlay";

// What the command line adds to the gameplay scene: its shift length, and the autoplay bot. Both are
// put in after the frame that builds the scene and before its first frame, in the window as headless.
class GamePlayHooks {
 public:
  explicit GamePlayHooks(const Options& options) : options_(options) {}

  // After every frame; false once the bot's day is over.
  bool AfterFrame() {
    if (!options_.autoplay && !options_.shiftMinutes) return true;
    if (!attached_) {
      auto* shift = ShiftManager::Instance();
      if (!shift) return true;  // the scene is not built yet
      attached_ = true;
      if (options_.shiftMinutes) shift->timeInMinutes = *options_.shiftMinutes;
      if (options_.autoplay) bot_ = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
    }
    if (waitingForNext_) return !NextLevelOpened();
    if (!bot_) return true;
    report_ = bot_->Report();
    if (!bot_->finished()) return true;
    if (!bot_->pressedNext()) return false;
    // "Next" goes through the loading screen into the next level; the run ends once it is open.
    waitingForNext_ = true;
    waitStart_ = engine::Time::unscaledTime();
    sceneAtPress_ = engine::SceneManager::GetActiveScene().handle;
    return true;
  }

  // The autoplay line and exit code, when autoplay ran.
  int Finish(std::ostream& out, int exitCode) const {
    if (!options_.autoplay) return exitCode;
    if (!report_) {
      std::cerr << "gamingclub: the run ended before the autoplay bot started\n";
      return kExitFailure;
    }
    out << AutoplayReport(*report_).ToJsonLine() << std::endl;
    // A day the bot could not finish, or lost, is a failure; a run cut short by a limit is not.
    const std::string& why = report_->stopped_by;
    return why.rfind("stuck", 0) == 0 || why == AutoplayBot::kLostDay ? kExitFailure : exitCode;
  }

 private:
  bool NextLevelOpened() {
    const int level = PelkoLabs::Tobok::Controllers::GameManager::Instance().CurrentLevel;
    const engine::Scene scene = engine::SceneManager::GetActiveScene();
    if (scene.name == "LoadingScreen") report_->via_loading_screen = true;
    const bool opened = scene.name == kGamePlay && scene.handle != sceneAtPress_ && level > report_->level &&
                        ShiftManager::Instance() != nullptr;
    if (opened) report_->next_level = level;
    else if (engine::Time::unscaledTime() - waitStart_ > kNextLevelTimeout) report_->stopped_by = "stuck: next level did not open";
    return opened || engine::Time::unscaledTime() - waitStart_ > kNextLevelTimeout;
  }

  static constexpr float kNextLevelTimeout = 60.0f;
  const Options& options_;
  bool waitingForNext_ = false;
  float waitStart_ = 0.0f;
  int sceneAtPress_ = 0;
  bool attached_ = false;
  engine::Ref<AutoplayBot> bot_;
  std::optional<AutoplayReport> report_;
};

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
  if (options.frameRate && !options.headless) {
    std::cerr << "gamingclub: --frame-rate is for headless runs (the window follows the real clock)\n";
    return kExitUsage;
  }
  GamePlayHooks hooks(options);
  if (!options.headless) {
    frontend::WindowConfig window;
    window.width = options.width;
    window.height = options.height;
    window.scene = options.scene;
    window.seconds = options.seconds;
    window.frames = options.frames;
    window.screenshotPath = options.screenshot;
    window.afterFrame = [&hooks](engine::World&) { return hooks.AfterFrame(); };
    return hooks.Finish(out, frontend::RunWindow(window));
  }
  if (!options.screenshot.empty()) {
    std::cerr << "gamingclub: --screenshot needs the window (drop --headless)\n";
    return kExitUsage;
  }

  // Headless: a virtual clock at a fixed step (1/60 s unless asked), as fast as the CPU allows.
  const double step = options.frameRate ? 1.0 / *options.frameRate : engine::World::kDefaultFrameStep;
  engine::World world;
  engine::SceneManager::LoadScene(options.scene);
  world.Step(step);  // the load happens at the end of the first frame
  bool running = hooks.AfterFrame();
  const double limit = options.seconds.value_or(-1.0);
  while (running && !world.quitRequested()) {
    if (limit >= 0.0 && world.time().unscaledTime + 1e-9 >= limit) break;
    if (options.frames && world.time().frameCount >= *options.frames) break;
    world.Step(step);
    running = hooks.AfterFrame();
  }
  engine::Debug::LogVerbose("Stopped after " + std::to_string(world.time().frameCount) + " frames");
  return hooks.Finish(out, world.exitCode());
}

}  // namespace app
