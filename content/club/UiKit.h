#pragma once
// Builders for the HUD's widgets. Positions are canvas units relative to the anchor point.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content::UiKit {

inline constexpr engine::Vector2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};
inline constexpr engine::Vector2 kBottomLeft{0, 0};
inline constexpr engine::Vector2 kBottomRight{1, 0};

engine::GameObject* Node(const std::string& name, engine::Transform* parent);
engine::RectTransform* RectOf(engine::GameObject& obj);
void Place(engine::GameObject& obj, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color);
// A label filling its parent.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Color color = engine::Color::white());
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color = {0.16f, 0.38f, 0.75f, 0.95f});
// The same on an existing object (a template's root).
engine::Button* MakeButtonOn(engine::GameObject& obj, const std::string& text, engine::Color color);

}  // namespace content::UiKit
