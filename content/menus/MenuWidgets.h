#pragma once
// The menu scenes' shared look: their canvas and background, colours, and buttons bound to a
// screen's method when the scene is built.
#include <string>

#include "content/screens/ScreenWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"

namespace content::menus {

inline constexpr engine::Color kTitleColour{1.0f, 0.85f, 0.3f, 1.0f};
inline constexpr engine::Color kMutedColour{0.7f, 0.72f, 0.8f, 1.0f};
inline constexpr engine::Color kCoinColour{1.0f, 0.85f, 0.3f, 1.0f};
inline constexpr engine::Color kWindowColour{0.11f, 0.13f, 0.2f, 0.98f};
inline constexpr engine::Color kDimColour{0.0f, 0.0f, 0.0f, 0.6f};

// A screen-space canvas with the menus' background; returns its transform.
engine::Transform& MenuCanvas(const std::string& name);

// A text button whose click runs screen->method (a scene-bound listener, kept when code clears the
// button's listeners).
template <class S>
engine::Button& MenuButton(engine::Transform& parent, const std::string& name, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, S* screen,
                           void (S::*method)()) {
  engine::Button& button = screens::TextButton(name, parent, text, anchor, position, size);
  button.onClick.AddPersistentListener(screen, method);
  return button;
}

}  // namespace content::menus
