#include "app/GameLoop.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/BotInput.h"
#include "app/OutsideAddresses.h"
#include "app/MenuBot.h"
#include "app/PressBot.h"
#include "club/shift/ShiftManager.h"
#include "crosspromo/PelkoAds.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/PlatformServices.h"
#include "frontend/WindowRunner.h"
#include "mediation/Vantor.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/TBK_SaveSystem.h"

namespace app {

namespace {

constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMainMenu = "MainMenu";

// Scenes the autoplay bot can start from: the day itself, or the menus before it.
bool MenuStart(const std::string& scene) { return scene == "SplashScreen" || scene == kMainMenu; }

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Where the window can open: an X or Wayland display, or SDL's off-screen driver (no display needed).
bool DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) return true;
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// What the command line adds to the gameplay scene: its shift length, and the autoplay bot. Both are
// put in after the frame that builds the scene and before its first frame, in the window as headless.
// A run started from the menus has the menu bot walk it into the day first, and ends back at the
// main menu.
class GamePlayHooks {
 public:
  explicit GamePlayHooks(const Options& options) : options_(options) {}

  // After every frame; false once the bot's day is over. The last frame (the run over, or the game
  // told to quit) waits for the save being written, so the summary tells whether it reached the disk.
  bool AfterFrame() {
    const bool running = AfterFrameChecks();
    if (running && !engine::World::Current().quitRequested()) return true;
    SettleSaving();
    return running;
  }

  // Waits for the save being written and takes its outcome.
  void SettleSaving() {
    PelkoLabs::Tobok::Generic::TBK_SaveSystem::FinishPendingSave();
    NoteSaving();
  }

 private:
  void NoteSaving() {
    if (!options_.autoplay) return;
    savesFailed_ = PelkoLabs::Tobok::Generic::TBK_SaveSystem::Status().failedSaves;
    progressSaved_ = PelkoLabs::Tobok::Generic::TBK_SaveSystem::ProgressSaved();
  }

  bool AfterFrameChecks() {
    if (!options_.press.empty() && !pressBotStarted_) {
      pressBotStarted_ = true;
      pressBot_ = engine::GameObject::Create("PressBot")->AddComponent<PressBot>();
      pressBot_->presses = options_.press;
    }
    // Taken every frame: in the window the bot is gone by the time Finish runs.
    if (pressBot_) {
      pressFailure_ = pressBot_->failure();
      pressPending_ = pressBot_->pending();
    }
    gameQuit_ = engine::World::Current().quitRequested();
    if (!options_.untilShown.empty()) {
      // Shown at the end of two frames in a row: the second one was drawn with it on screen.
      const bool shown = BotInput::IsShown(options_.untilShown);
      untilShownSeen_ = shown && untilShownBefore_;
      untilShownBefore_ = shown;
      if (untilShownSeen_) return false;
    }
    if (options_.houseVideo && !houseVideoAsked_ && ShiftManager::Instance()) {
      // Once: the view then plays one promoted game's video after another.
      using PelkoLabs::Tobok::Controllers::AdsManager;
      auto* vantor = PelkoLabs::Vantor::Vantor::Instance();
      if (AdsManager::IsVTReady() && vantor && vantor->IsCrossPromoInitialized()) {
        houseVideoAsked_ = true;
        AdsManager::ShowCrosspromoVideo();
      }
    }
    if (houseVideoAsked_ && !houseVideoPlaced_) houseVideoPlaced_ = PlaceHouseVideo();
    if (!options_.autoplay && !options_.shiftMinutes) return true;
    if (options_.autoplay) {
      NoteScene();
      // Taken every frame: the window's world, and its saving status, are gone by the time Finish runs.
      NoteSaving();
      if (menuBot_) {
        menuAdsClosed_ = menuBot_->adsClosed();
        menuHouseAdsClosed_ = menuBot_->houseAdsClosed();
      }
      houseAdsShown_ = PelkoLabs::PelkoAds::PelkoAds::AdsDisplayed.get();  // the menus' too, before and after the day
    }
    if (options_.autoplay && MenuStart(options_.scene) && !menuBot_ && !menuBotStarted_) {
      menuBotStarted_ = true;
      menuBot_ = engine::GameObject::Create("MenuBot")->AddComponent<MenuBot>();
    }
    if (menuBot_ && !menuBot_->failure().empty()) {
      report_ = report_.value_or(AutoplayReport{});
      report_->stopped_by = menuBot_->failure();
      report_->screens = screens_;
      return false;
    }
    if (!attached_) {
      auto* shift = ShiftManager::Instance();
      if (!shift) return true;  // the scene is not built yet
      attached_ = true;
      if (options_.shiftMinutes) shift->timeInMinutes = *options_.shiftMinutes;
      if (options_.autoplay) {
        bot_ = engine::GameObject::Create("AutoplayBot")->AddComponent<AutoplayBot>();
        bot_->goHome = MenuStart(options_.scene);
      }
    }
    if (waitingForNext_) return !NextLevelOpened();
    if (waitingForMenu_) return !BackAtTheMenu();
    if (!bot_) return true;
    report_ = bot_->Report();
    report_->screens = screens_;
    if (!bot_->finished()) return true;
    if (bot_->pressedHome()) {
      waitingForMenu_ = true;
      waitStart_ = engine::Time::unscaledTime();
      return true;
    }
    if (!bot_->pressedNext()) return false;
    // "Next" goes through the loading screen into the next level; the run ends once it is open.
    waitingForNext_ = true;
    waitStart_ = engine::Time::unscaledTime();
    sceneAtPress_ = engine::SceneManager::GetActiveScene().handle;
    return true;
  }

 public:
  // The autoplay line and exit code, when autoplay ran.
  int Finish(std::ostream& out, int exitCode) {
    if (options_.houseVideo && !houseVideoAsked_) {
      std::cerr << "gamingclub: --house-video: the house ads had not started in the GamePlay scene by the end "
                   "of the run (they need a product server: --server)\n";
      return kExitFailure;
    }
    if (!options_.untilShown.empty() && !untilShownSeen_) {
      std::cerr << "gamingclub: the run ended before --until-shown " << options_.untilShown << " showed\n";
      return kExitFailure;
    }
    // What --press was to bring up is not on screen: the run did not do what it was asked. A game
    // that quit by itself was told to by a press (its exit confirmation), whose last frames never ran.
    if (!pressFailure_.empty() || (!pressPending_.empty() && !gameQuit_)) {
      std::cerr << "gamingclub: "
                << (pressFailure_.empty() ? "the run ended before --press " + pressPending_ + " was pressed" : pressFailure_)
                << "\n";
      return kExitFailure;
    }
    if (!options_.autoplay) return exitCode;
    if (!report_) {
      std::cerr << "gamingclub: the run ended before the autoplay bot started\n";
      return kExitFailure;
    }
    report_->screens = screens_;
    report_->saves_failed = savesFailed_;
    report_->progress_saved = progressSaved_;
    report_->ads_closed += menuAdsClosed_;
    report_->house_ads_closed += menuHouseAdsClosed_;
    report_->house_ads_shown = houseAdsShown_;
    out << AutoplayReport(*report_).ToJsonLine() << std::endl;
    // A day the bot could not finish, or lost, is a failure; so is a day whose progress is not on
    // disk; a run cut short by a limit is not.
    const std::string& why = report_->stopped_by;
    if (why.rfind("stuck", 0) == 0 || why == AutoplayBot::kLostDay) return kExitFailure;
    if (!progressSaved_) {
      std::cerr << "gamingclub: the day's progress was not saved (" << savesFailed_ << " failed saves)\n";
      return kExitFailure;
    }
    return exitCode;
  }

 private:
  // The active scene, when it differs from the last one noted.
  void NoteScene() {
    const std::string name = engine::SceneManager::GetActiveScene().name;
    if (!name.empty() && (screens_.empty() || screens_.back() != name)) screens_.push_back(name);
  }

  bool BackAtTheMenu() {
    const bool back = engine::SceneManager::GetActiveScene().name == kMainMenu && engine::GameObject::Find("LevelsButton");
    if (!back && engine::Time::unscaledTime() - waitStart_ > kNextLevelTimeout)
      report_->stopped_by = "stuck: Home did not lead back to the main menu";
    return back || engine::Time::unscaledTime() - waitStart_ > kNextLevelTimeout;
  }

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

  // In the game the house video comes with the pause screen; over play its place at the right edge
  // would hide the HUD's column of buttons, which the bot must press. This run's view stands at the
  // left edge instead, halfway up, where the HUD has none. False while the view is not there yet.
  static bool PlaceHouseVideo() {
    engine::GameObject* view = engine::GameObject::Find("VideoAd(Clone)");
    engine::Transform* frame = view ? view->transform().Find("VideoAd") : nullptr;
    auto* rect = frame ? dynamic_cast<engine::RectTransform*>(frame) : nullptr;
    if (!rect) return false;
    const engine::Vector2 size = rect->sizeDelta();
    rect->Place({0.0f, 0.5f}, {size.x / 2 + 30, 0}, size);
    return true;
  }

  static constexpr float kNextLevelTimeout = 60.0f;
  const Options& options_;
  bool waitingForNext_ = false;
  bool waitingForMenu_ = false;
  bool menuBotStarted_ = false;
  bool pressBotStarted_ = false;
  bool houseVideoAsked_ = false;
  bool houseVideoPlaced_ = false;
  bool untilShownBefore_ = false;
  bool untilShownSeen_ = false;
  engine::Ref<PressBot> pressBot_;
  std::string pressFailure_;
  std::string pressPending_;
  bool gameQuit_ = false;
  engine::Ref<MenuBot> menuBot_;
  std::vector<std::string> screens_;
  float waitStart_ = 0.0f;
  int sceneAtPress_ = 0;
  bool attached_ = false;
  engine::Ref<AutoplayBot> bot_;
  std::optional<AutoplayReport> report_;
  int savesFailed_ = 0;
  int menuAdsClosed_ = 0;
  int menuHouseAdsClosed_ = 0;
  bool progressSaved_ = true;
  int houseAdsShown_ = 0;
};

// What every run's world starts with: the outside addresses from the command line, and the saves
// written off the frame.
void StartWorld(const Options& options) {
  ApplyOutsideAddresses(options);
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SetBackgroundSaving(true);
}

}  // namespace

int RunGame(const Options& options, std::ostream& out) {
  if (!engine::SceneManager::Exists(options.scene)) {
    std::string known;
    for (const auto& n : engine::SceneManager::RegisteredNames()) known += (known.empty() ? "" : ", ") + n;
    std::cerr << "gamingclub: unknown scene '" << options.scene << "' (scenes: " << known << ")\n";
    return kExitUsage;
  }
  if (options.autoplay && options.scene != kGamePlay && !MenuStart(options.scene)) {
    std::cerr << "gamingclub: --autoplay plays the " << kGamePlay << " scene, or from SplashScreen or " << kMainMenu
              << " through the menus into it (use --scene " << kGamePlay << ")\n";
    return kExitUsage;
  }
  GamePlayHooks hooks(options);
  if (!options.headless && !DisplayAvailable()) {
    // SDL would open an invisible window and wait for ever.
    std::cerr << "gamingclub: no display (no DISPLAY or WAYLAND_DISPLAY, and SDL_VIDEODRIVER is not offscreen): "
                 "run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without one\n";
    return kExitUsage;
  }
  if (!options.headless) {
    frontend::WindowConfig window;
    window.width = options.width;
    window.height = options.height;
    window.scene = options.scene;
    window.seconds = options.seconds;
    window.frames = options.frames;
    window.warmupFrames = options.warmupFrames;
    if (options.frameRate) window.fixedStep = 1.0 / *options.frameRate;
    window.screenshotPath = options.screenshot;
    window.afterFrame = [&hooks](engine::World&) { return hooks.AfterFrame(); };
    window.onWorldCreated = [&options](engine::World& world) {
      StartWorld(options);
      // Over play the video sits on the HUD's lower right, where the bot's presses may land: they
      // open no browser while the video is being measured or pictured.
      if (options.houseVideo)
        world.GetSystem<engine::PlatformServices>().SetLinkOpener(std::make_unique<engine::RecordingLinkOpener>());
    };
    return hooks.Finish(out, frontend::RunWindow(window));
  }
  if (!options.screenshot.empty()) {
    std::cerr << "gamingclub: --screenshot needs the window (drop --headless)\n";
    return kExitUsage;
  }

  // Headless: a virtual clock at a fixed step (1/60 s unless asked), as fast as the CPU allows.
  const double step = options.frameRate ? 1.0 / *options.frameRate : engine::World::kDefaultFrameStep;
  engine::World world;
  StartWorld(options);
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
  hooks.SettleSaving();  // a run cut short by its time or frame limit
  engine::Debug::LogVerbose("Stopped after " + std::to_string(world.time().frameCount) + " frames");
  return hooks.Finish(out, world.exitCode());
}

}  // namespace app
