#pragma once
// Builders for the level controller's panels. Positions are canvas units from the anchor point.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace content::level::widgets {

inline constexpr engine::Vector2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};
inline constexpr engine::Vector2 kBottom{0.5f, 0};
inline constexpr engine::Vector2 kBottomLeft{0, 0};

engine::GameObject* Node(const std::string& name, engine::Transform* parent);
// A coloured rectangle at `anchor`.
engine::Image* Box(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 position,
                   engine::Vector2 size, engine::Color color);
// A modal panel: a dimmed full-screen backdrop that catches presses, with a centred box on it.
// Returns the backdrop (what is shown and hidden); `box` receives the centred box.
engine::GameObject* Modal(engine::Transform* parent, const std::string& name, engine::Vector2 boxSize,
                          engine::Transform** box);
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                    engine::Color color = engine::Color::white());
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color = {0.16f, 0.38f, 0.75f, 0.95f});
// A button that shows a picture (white, over the button's colour) instead of a word.
engine::Button* MakeIconButton(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Sprite> icon,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color color = {0.16f, 0.38f, 0.75f, 0.95f});
// A round badge picture of one colour, made at run time.
std::shared_ptr<engine::Sprite> BadgeSprite(const std::string& name, engine::Color color, int pixels = 64);

}  // namespace content::level::widgets
