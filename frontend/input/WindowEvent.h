#pragma once
// A window event in the engine's vocabulary, as the SDL layer translates it: what the input
// router needs, without SDL types, so that the routing rules are tested without a window.
#include <cstdint>
#include <string>

#include "engine/core/Input.h"

namespace frontend {

struct WindowEvent {
  enum class Type {
    Quit,
    KeyDown,
    KeyUp,
    Text,
    MouseMove,
    MouseDown,
    MouseUp,
    FingerDown,
    FingerMove,
    FingerUp,
    FocusLost,
    Minimized,
    Restored,
  };
  Type type = Type::Quit;
  engine::KeyCode key = engine::KeyCode::None;
  bool repeat = false;  // a key held down, repeating
  std::string text;
  // Mouse: window points from the top-left corner. Fingers: fractions of the window, top-left.
  float x = 0.0f, y = 0.0f;
  int button = 0;  // engine numbering: 0 left, 1 right, 2 middle
  std::int64_t fingerId = 0;
};

}  // namespace frontend
