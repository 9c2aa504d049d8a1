#pragma once
// The player's own inputs for tests: each call runs one of the shared input driver's actions (the
// ones the autoplay bot plays with) and steps the world's frames until it has finished.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gc_test_support {

class PlayerInputDriver {
 public:
  explicit PlayerInputDriver(engine::World& world) : world_(world) {}

  // Walks the object tagged "Player" towards `target` until it is within `tolerance` (x and z only).
  // False when it has not arrived after `maxSeconds`.
  bool WalkTo(engine::Vector3 target, float tolerance = 0.25f, double maxSeconds = 30.0);

  // Moves the mouse onto the centre of the named active widget, presses and releases it. False when
  // no active object has that name or it has no on-screen rectangle.
  bool Press(const std::string& widgetName);
  // The same for the active button whose label (a Text on it or below it) reads `label`.
  bool PressLabelled(const std::string& label);
  // Presses the named input field (focusing it) and types `text` into it.
  bool Type(const std::string& fieldName, const std::string& text);
  // Presses on the named widget, moves the pointer by `delta` pixels over `frames` frames, releases.
  bool Drag(const std::string& widgetName, engine::Vector2 delta, int frames = 10);

  // The centre of an active object's on-screen rectangle; false when it has none.
  static bool ScreenCenter(const engine::GameObject& widget, engine::Vector2& out);

 private:
  engine::World& world_;
};

}  // namespace gc_test_support
