/*
 * Turns the shared input actions into blocking calls for tests. Each method builds one action,
 * lets RunToEnd step the world with it, and returns true only if both the run and the action's own
 * flag report success.
 */
#include "tests/support/PlayerInputDriver.h"

#include "playerinput/PlayerInputDriver.h"

namespace gc_test_support {

// The action writes its flag through a pointer to a local; that works because RunToEnd returns
// before the local goes.
bool PlayerInputDriver::WalkTo(engine::Vector3 target, float tolerance, double maxSeconds) {
  bool arrived = false;
  return playerinput::RunToEnd(world_,
                               playerinput::WalkTo(target, tolerance, static_cast<float>(maxSeconds), &arrived)) &&
         arrived;
}

bool PlayerInputDriver::Press(const std::string& widgetName) {
  bool ok = false;
  return playerinput::RunToEnd(world_, playerinput::Press(widgetName, &ok)) && ok;
}

bool PlayerInputDriver::PressLabelled(const std::string& label) {
  bool ok = false;
  return playerinput::RunToEnd(world_, playerinput::PressLabelled(label, &ok)) && ok;
}

bool PlayerInputDriver::Type(const std::string& fieldName, const std::string& text) {
  bool ok = false;
  return playerinput::RunToEnd(world_, playerinput::Type(fieldName, text, &ok)) && ok;
}

bool PlayerInputDriver::Drag(const std::string& widgetName, engine::Vector2 delta, int frames) {
  bool ok = false;
  return playerinput::RunToEnd(world_, playerinput::Drag(widgetName, delta, frames, &ok)) && ok;
}

bool PlayerInputDriver::ScreenCenter(const engine::GameObject& widget, engine::Vector2& out) {
  return playerinput::ScreenCenter(widget, out);
}

}  // namespace gc_test_support
