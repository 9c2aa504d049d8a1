/*
 * Creates the basic interface pieces from which panels are put together. The widgets rest on Node,
 * which makes an object with a RectTransform, and the boxes and buttons also on Box, which adds a
 * coloured image. The functions return the piece they made, so a caller can change it or attach
 * listeners. BadgeSprite stands apart: it paints a disc into memory and wraps it as a sprite, with
 * no scene object involved.
 */
#include "content/level/LevelWidgets.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/rendering/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::level::widgets {

using engine::GameObject;
using engine::RectTransform;

GameObject* Node(const std::string& name, engine::Transform* parent) {
  return GameObject::CreateWith<RectTransform>(name, parent);
}

namespace {

// Gives null for an object with a plain Transform. The builders dereference the result unchecked,
// which holds because they pass only objects made by Node.
RectTransform* Rect(GameObject& obj) { return dynamic_cast<RectTransform*>(&obj.transform()); }

}  // namespace

engine::Image* Box(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 position,
                   engine::Vector2 size, engine::Color color) {
  GameObject* obj = Node(name, parent);
  Rect(*obj)->Place(anchor, position, size);
  auto* image = obj->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

// The box is a child of the backdrop, so activating or hiding the returned object does the same to
// the box and whatever is put in it.
GameObject* Modal(engine::Transform* parent, const std::string& name, engine::Vector2 boxSize,
                  engine::Transform** box) {
  GameObject* backdrop = Node(name, parent);
  Rect(*backdrop)->Stretch();
  backdrop->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
  engine::Image* inner = Box(&backdrop->transform(), "Box", kCenter, {0, 0}, boxSize, {0.12f, 0.12f, 0.18f, 0.96f});
  // A caller that does not need the inner box may pass null.
  if (box) *box = &inner->transform();
  return backdrop;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color) {
  GameObject* obj = Node(name, parent);
  Rect(*obj)->Place(anchor, position, size);
  auto* label = obj->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;  // presses go to the widget below
  return label;
}

// One object carries both the image and the button, so the coloured area is also the pressable
// area. The label fills the same size and lets presses through.
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color) {
  engine::Image* image = Box(parent, name, anchor, position, size, color);
  auto* button = image->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  Label(&image->transform(), "Label", text, 22, kCenter, {0, 0}, size);
  return button;
}

engine::Button* MakeIconButton(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Sprite> icon,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color color) {
  engine::Image* image = Box(parent, name, anchor, position, size, color);
  auto* button = image->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The picture takes 70 percent of the button each way, so a 100 by 80 button gets a 70 by 56
  // area; preserveAspect then keeps the icon from being stretched to fit it.
  engine::Image* picture = Box(&image->transform(), "Icon", kCenter, {0, 0}, size * 0.7f, engine::Color::white());
  picture->sprite = std::move(icon);
  picture->preserveAspect = true;
  picture->raycastTarget = false;  // presses go to the button
  return button;
}

std::shared_ptr<engine::Sprite> BadgeSprite(const std::string& name, engine::Color color, int pixels) {
  auto texture = engine::Texture::Create(name, pixels, pixels);
  // Four bytes per pixel, all zero at first, so whatever the loop skips stays fully transparent.
  // The default 64 pixels need 16384 bytes.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * pixels * 4, 0);
  const float r = pixels * 0.5f;
  // Clamps first, so values outside 0 to 1 cannot overflow the byte, then rounds: 0.5 gives 128
  // and 1.2 gives 255.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      // Measures from the pixel's centre, which keeps the disc symmetrical. At 64 pixels r is 32:
      // pixel (0, 32) gives 992.5, within 1024, and is painted; corner (0, 0) gives 1984.5 and is
      // skipped.
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      if (dx * dx + dy * dy > r * r) continue;
      // Rows lie one after another: at 64 pixels, x 3 and y 2 start at byte (2 * 64 + 3) * 4 =
      // 524.
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * pixels + x) * 4];
      p[0] = byte(color.r);
      p[1] = byte(color.g);
      p[2] = byte(color.b);
      p[3] = byte(color.a);
    }
  texture->SetPixels(std::move(rgba), pixels, pixels);
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(pixels), static_cast<float>(pixels)));
}

}  // namespace content::level::widgets
