/*
 * Builds UI objects in code: the builders make nodes with a RectTransform under a given parent,
 * add the graphics and return the component they added, so that callers can go on adjusting it.
 * MakeButton makes and places its node, then leaves the rest to MakeButtonOn, which ends in Label.
 */
#include "content/club/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::UiKit {

engine::GameObject* Node(const std::string& name, engine::Transform* parent) {
  return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}

engine::RectTransform* RectOf(engine::GameObject& obj) {
  // Null for an object on a plain Transform; Place and Label test for that and then skip the
  // layout.
  return dynamic_cast<engine::RectTransform*>(&obj.transform());
}

void Place(engine::GameObject& obj, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  if (auto* rect = RectOf(obj)) rect->Place(anchor, position, size);
}

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color) {
  engine::GameObject* obj = Node(name, parent);
  Place(*obj, anchor, position, size);
  auto* image = obj->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Color color) {
  engine::GameObject* obj = Node(name, parent);
  // The label takes its size from its parent, so text that needs a box of its own gets a parent of
  // that size first, as LabelIn does.
  if (auto* rect = RectOf(*obj)) rect->Stretch(6, 4, 6, 4);
  auto* label = obj->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->raycastTarget = false;  // presses go to the widget the label sits on
  return label;
}

engine::Button* MakeButtonOn(engine::GameObject& obj, const std::string& text, engine::Color color) {
  // The image has to exist before the button, which takes it as its target graphic.
  auto* image = obj.AddComponent<engine::Image>();
  image->color = color;
  auto* button = obj.AddComponent<engine::Button>();
  button->targetGraphic = image;
  Label(&obj.transform(), "Label", text, 20);
  return button;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& text,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color) {
  engine::GameObject* obj = Node(name, parent);
  Place(*obj, anchor, position, size);
  return MakeButtonOn(*obj, text, color);
}

}  // namespace content::UiKit
