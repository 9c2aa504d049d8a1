/*
 * Drives a whole windowed session and turns its outcome into an exit code. Each turn of the loop
 * polls window events, feeds them to the engine, advances the world, presents and swaps. Drawing
 * hangs on the world's onRender callback, which is set before the first scene loads. After the
 * loop the screenshot and the timing report are made while renderer and world still exist.
 */
#include "frontend/WindowRunner.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"
#include "frontend/SdlClipboard.h"
#include "frontend/SdlLinkOpener.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/video/VideoSystem.h"
#include "frontend/FrameTimer.h"
#include "frontend/Screenshot.h"
#include "frontend/Window.h"
#include "frontend/audio/MixerAudioBackend.h"
#include "frontend/gl/GlApi.h"
#include "frontend/input/InputRouter.h"
#include "frontend/render/FrameRenderer.h"

namespace frontend {
namespace {

using Clock = std::chrono::steady_clock;

// False when the event system, a selection or an input field on it is missing; a focused read-only
// field gives false too.
bool TextFieldFocused(engine::World& world) {
  auto* events = world.FindSystem<engine::EventSystem>();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
  return field && field->isFocused() && !field->readOnly;
}

// The router gets points and pixels, Screen pixels only: a 1280x720 window with a 2560x1440
// drawable sets Screen to 2560x1440.
void ApplyGeometry(const Window& window, InputRouter& router) {
  router.SetWindowGeometry(window.width(), window.height(), window.drawableWidth(), window.drawableHeight());
  engine::Screen::SetResolution(window.drawableWidth(), window.drawableHeight());
  engine::Screen::SetDpi(window.dpi());
}

}  // namespace

// SDL's offscreen driver needs no display, so it is accepted first. A display variable set to an
// empty string counts as unset.
bool DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "offscreen") return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int RunWindow(const WindowConfig& config) {
  std::string error;
  std::unique_ptr<Window> window = Window::Open(config.title, config.width, config.height, error);
  if (!window) {
    std::cerr << "gamingclub: cannot open a window: " << error << "\n";
    return 1;
  }
  const bool timing = config.timing || config.frames.has_value();
  if (timing) window->SetVSync(false);
  engine::Debug::LogVerbose("Window: " + window->driverDescription());

  // Declared outside the block below, whose end destroys world and renderer while the window and
  // its GL context still exist.
  int exitCode = 0;
  {
    FrameRenderer renderer;
    if (!renderer.Init(error)) {
      std::cerr << "gamingclub: cannot start the renderer: " << error << "\n";
      return 1;
    }
    renderer.SetFlatFaces(config.flatFaces);
    std::unique_ptr<engine::Clock> clock;
    // The virtual clock pairs with world.Step in the loop and the real one with world.Frame, so
    // both tests of fixedStep must agree.
    if (config.fixedStep)
      clock = std::make_unique<engine::VirtualClock>();
    else
      clock = std::make_unique<engine::RealClock>();
    engine::World world(std::move(clock));
    world.GetSystem<engine::PlatformServices>().SetLinkOpener(std::make_unique<SdlLinkOpener>());
    if (config.onWorldCreated) config.onWorldCreated(world);
    world.GetSystem<engine::PlatformServices>().SetClipboard(std::make_unique<SdlClipboard>());
    // No sound device is no reason to stop: the game runs on with the silent backend.
    if (auto audio = MixerAudioBackend::Open(error))
      world.GetSystem<engine::AudioSystem>().SetBackend(std::move(audio));
    else
      engine::Debug::LogWarning("No sound: " + error);
    // Videos decode only where they are seen; headless runs keep their clock without pictures.
    world.GetSystem<engine::VideoSystem>().SetBackend(engine::MakeLibavVideoBackend(true));
    InputRouter router;
    ApplyGeometry(*window, router);
    const bool keepFrame = !config.screenshotPath.empty();
    world.onRender = [&] { renderer.Render(world, window->drawableWidth(), window->drawableHeight(), keepFrame); };
    engine::SceneManager::LoadScene(config.scene);

    std::deque<WindowEvent> events;
    FrameTimer timer;
    const auto start = Clock::now();
    long long frames = 0;
    while (!world.quitRequested()) {
      const auto frameStart = Clock::now();
      // New sizes go in before the events are fed, so this frame's input and step already see
      // them.
      if (window->PollEvents(events)) ApplyGeometry(*window, router);
      router.Feed(events, world);
      if (config.fixedStep)
        world.Step(*config.fixedStep);
      else
        world.Frame();
      renderer.Present();
      // Waits for the GPU, so the measured work covers the drawing and not just the queuing of
      // commands. The swap stays outside the measurement.
      if (timing) gl::Finish();
      const auto workEnd = Clock::now();
      window->Swap();
      timer.Add(std::chrono::duration<double>(workEnd - frameStart).count());
      window->SetTextInput(TextFieldFocused(world));
      ++frames;
      if (config.afterFrame && !config.afterFrame(world)) break;
      // Tested after the count goes up, so a limit of 3 stops after the third frame.
      if (config.frames && frames >= *config.frames) break;
      const double elapsed = config.fixedStep ? world.time().unscaledTime
                                              : std::chrono::duration<double>(Clock::now() - start).count();
      // The slack absorbs rounding: 0.1 added ten times in doubles gives 0.9999999999999999, which
      // must still count as 1 second.
      if (config.seconds && elapsed + 1e-9 >= *config.seconds) break;
      // Without vertical sync (or past it), hold the game's target frame rate.
      const int target = world.time().targetFrameRate;
      // Measured from the frame's start: at a target of 60, a frame that took 10 ms sleeps about
      // 6.7 ms more, and a late one not at all.
      if (target > 0 && !timing) {
        const auto next =
            frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        if (Clock::now() < next) std::this_thread::sleep_until(next);
      }
      if (router.minimized()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    exitCode = world.exitCode();

    if (!config.screenshotPath.empty()) {
      int w = 0, h = 0;
      const std::vector<std::uint8_t> pixels = renderer.ReadFrame(w, h);
      if (!WriteScreenshot(config.screenshotPath, pixels, w, h, renderer.drawnLabels(), renderer.drawnWidgets(), error)) {
        std::cerr << "gamingclub: screenshot: " << error << "\n";
        // A failed screenshot must not hide an exit code the game already set.
        if (exitCode == 0) exitCode = 1;
      }
    }
    if (timing) {
      const double wall = std::chrono::duration<double>(Clock::now() - start).count();
      // By default 600 frames leave out 30, 120 leave out 12, and 5 leave out none.
      const std::size_t warmup = config.warmupFrames ? static_cast<std::size_t>(*config.warmupFrames)
                                                     : std::min<std::size_t>(30, timer.count() / 10);
      const SceneStats& scene = renderer.sceneStats();
      std::cout << "Frame time, " << window->drawableWidth() << "x" << window->drawableHeight() << ": "
                << timer.Summary(warmup) << "; " << frames << " frames in " << wall << " s of real time\n"
                << "Last frame: " << scene.instances << " meshes in " << scene.drawCalls << " draw calls ("
                << scene.culled << " outside the view), " << renderer.uiDrawCalls() << " UI draw calls\n";
    }
    // The callback holds references to locals of this block, so it is dropped before they go.
    world.onRender = nullptr;
  }
  return exitCode;
}

}  // namespace frontend
