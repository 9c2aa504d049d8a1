#pragma once
// The game in a window: opens it, runs the engine's frames on the real clock with the window's
// input, draws each frame, and stops on a quit request, the window's close button, a frame or
// time limit. Returns the program's exit code (1 when no window can be opened).
#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace frontend {

struct WindowConfig {
  std::string title = "Gaming Club";
  int width = 1280;  // window points
  int height = 720;
  std::string scene;
  std::optional<double> seconds;  // stop after this much time (real, or game time with a fixed step)
  // When set, every frame advances the game by exactly this step, however long it took to draw: a
  // screenshot of a given moment is then the same on a busy machine as on an idle one.
  std::optional<double> fixedStep;
  std::optional<long long> frames;
  // Frames at the start left out of the frame times; by default 30, or a tenth of a shorter run.
  std::optional<long long> warmupFrames;
  // Written when the run ends: the last frame as PNG, with FILE.labels.json beside it.
  std::string screenshotPath;
  // Flat faces lit once each where that gives the same picture (see SceneRenderer::SetFlatFaces).
  bool flatFaces = true;
  // Prints frame times at the end (implied by a frame limit) and runs without vertical sync.
  bool timing = false;
  // Called once the world exists, before the first scene is loaded.
  std::function<void(engine::World&)> onWorldCreated;
  // Called after every frame; returning false ends the run (the autoplay bot's day is over).
  std::function<bool(engine::World&)> afterFrame;
};

int RunWindow(const WindowConfig& config);

// Whether this process can open a window: a display, or SDL's off-screen driver requested.
bool DisplayAvailable();

}  // namespace frontend
