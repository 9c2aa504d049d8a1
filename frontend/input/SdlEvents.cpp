/*
 * Translates SDL events one at a time into the engine's own event type, so that the code behind it
 * needs no SDL. TranslateSdlEvent picks the event kind, copies the fields that kind uses and
 * returns whether there is anything to pass on; for keys it relies on KeyFromScancode, whose None
 * means the event is dropped. Neither function keeps state between calls.
 */
#include "frontend/input/SdlEvents.h"

#include <SDL2/SDL_touch.h>

namespace frontend {

// The two range mappings need the letters, and the digits 1 to 9, to be consecutive in both enums:
// D is three past A in SDL, so it becomes KeyCode::A + 3.
engine::KeyCode KeyFromScancode(SDL_Scancode code) {
  using engine::KeyCode;
  // Physical keys: WASD stays where it is on any keyboard layout.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  switch (code) {
    // SDL places 0 after 9, not before 1, so it falls outside the digit range and needs its own
    // case.
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    // Keypad Enter arrives as Return, so the engine cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_F1:
      return KeyCode::F1;
    case SDL_SCANCODE_F2:
      return KeyCode::F2;
    case SDL_SCANCODE_F3:
      return KeyCode::F3;
    default:
      return KeyCode::None;
  }
}

// The result is overwritten even when this returns false and may then be half filled, so use it
// only after true.
bool TranslateSdlEvent(const SDL_Event& sdl, WindowEvent& out) {
  using Type = WindowEvent::Type;
  // Clears what an earlier event left in a reused object, such as its text or button.
  out = WindowEvent{};
  switch (sdl.type) {
    case SDL_QUIT:
      out.type = Type::Quit;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = sdl.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
      out.key = KeyFromScancode(sdl.key.keysym.scancode);
      out.repeat = sdl.key.repeat != 0;
      return out.key != engine::KeyCode::None;
    case SDL_TEXTINPUT:
      out.type = Type::Text;
      // Copies the characters, so the text does not depend on the SDL event's buffer afterwards.
      out.text = sdl.text.text;
      return true;
    case SDL_MOUSEMOTION:
      if (sdl.motion.which == SDL_TOUCH_MOUSEID) return false;  // fingers come as touches
      out.type = Type::MouseMove;
      out.x = static_cast<float>(sdl.motion.x);
      out.y = static_cast<float>(sdl.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a finger as a mouse; without this check one tap would be both a touch
      // and a click.
      if (sdl.button.which == SDL_TOUCH_MOUSEID) return false;
      out.type = sdl.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
      out.x = static_cast<float>(sdl.button.x);
      out.y = static_cast<float>(sdl.button.y);
      // SDL numbers the middle button 2 and the right one 3, so the buttons are matched by name
      // instead of subtracting 1. Others, such as side buttons, are dropped.
      switch (sdl.button.button) {
        case SDL_BUTTON_LEFT:
          out.button = 0;
          break;
        case SDL_BUTTON_RIGHT:
          out.button = 1;
          break;
        case SDL_BUTTON_MIDDLE:
          out.button = 2;
          break;
        default:
          return false;
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      out.type = sdl.type == SDL_FINGERDOWN ? Type::FingerDown
                 : sdl.type == SDL_FINGERUP ? Type::FingerUp
                                            : Type::FingerMove;
      out.fingerId = static_cast<std::int64_t>(sdl.tfinger.fingerId);
      // Already fractions of the window, unlike the mouse's window points, so the router scales
      // them differently.
      out.x = sdl.tfinger.x;
      out.y = sdl.tfinger.y;
      return true;
    case SDL_WINDOWEVENT:
      switch (sdl.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.type = Type::FocusLost;
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          out.type = Type::Minimized;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          out.type = Type::Restored;
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace frontend
