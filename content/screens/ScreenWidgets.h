#pragma once
// Builders for the kit screens' widgets (settings panel, loading screen): a scaled screen-space
// canvas and widgets placed by anchor, position and size, in canvas units of a 1280 x 720 layout.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace content::screens {

inline constexpr engine::Vector2 kReferenceResolution{1280.0f, 720.0f};
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};

engine::RectTransform& RectOf(engine::GameObject& object);

// A screen-space canvas scaled with the window, on `root` (created with a RectTransform).
void MakeCanvas(engine::GameObject& root, int sortingOrder);

// An empty rectangle at `anchor` of the parent, its centre `position` away from it.
engine::GameObject& Rect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// The same, stretched over the whole parent.
engine::GameObject& Stretched(const std::string& name, engine::Transform& parent);

engine::Image& AddImage(engine::GameObject& object, engine::Color color);
engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, int fontSize, engine::Color color);
engine::Button& TextButton(const std::string& name, engine::Transform& parent, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// A 0..1 slider with a track, a fill and a handle.
engine::Slider& VolumeSlider(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
engine::Dropdown& Choice(const std::string& name, engine::Transform& parent, const std::vector<std::string>& options,
                         engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

}  // namespace content::screens
