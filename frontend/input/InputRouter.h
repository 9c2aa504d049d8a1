#pragma once
// Feeds one frame's window events into the engine's input state:
// - keys and mouse buttons by state; a second change of the same key, button or finger in one
//   frame waits for the next frame (with everything after it), so that a quick click between two
//   slow frames is still a press and a release;
// - positions from window points (top-left origin) to the engine's drawable pixels (bottom-left
//   origin, so high-DPI screens map to their real pixels);
// - fingers to touches with small ids (0, 1, ... the lowest free one, as phones number them) and
//   phases Began, Moved, Stationary, Ended;
// - typed text to the text of the frame; a held Backspace repeats as "\b";
// - quitting to World::RequestQuit; losing focus releases every key and button.
#include <deque>
#include <map>
#include <vector>

#include "engine/core/World.h"
#include "frontend/input/WindowEvent.h"

namespace frontend {

class InputRouter {
 public:
  void SetWindowGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Takes this frame's events from the front of `pending`, leaving those that must wait.
  void Feed(std::deque<WindowEvent>& pending, engine::World& world);
  engine::Vector2 ToDrawable(float windowX, float windowY) const;
  // Whether the window was minimised by the events seen so far.
  bool minimized() const { return minimized_; }

 private:
  bool Collides(const WindowEvent& e) const;
  void Apply(const WindowEvent& e, engine::World& world);
  int TouchIdFor(std::int64_t fingerId);

  float windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
  // What changed this frame (collision detection).
  std::vector<engine::KeyCode> keysChanged_;
  std::vector<int> buttonsChanged_;
  std::vector<std::int64_t> fingersChanged_;
  std::map<std::int64_t, int> fingerIds_;  // window finger -> engine finger id
  std::vector<engine::Touch> touches_;
  bool minimized_ = false;
};

}  // namespace frontend
