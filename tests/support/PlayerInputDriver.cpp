#include "tests/support/PlayerInputDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gc_test_support {

using engine::Vector2;
using engine::Vector3;

bool PlayerInputDriver::WalkTo(Vector3 target, float tolerance, double maxSeconds) {
  engine::InputState& input = world_.input();
  const double end = world_.time().unscaledTime + maxSeconds;
  bool arrived = false;
  while (world_.time().unscaledTime < end) {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    engine::Camera* camera = engine::Camera::main();
    if (!player || !camera) break;
    Vector3 to = target - player->transform().position();
    to.y = 0;
    const float distance = to.magnitude();
    if (distance <= tolerance) {
      arrived = true;
      break;
    }
    Vector3 forward = camera->transform().forward();
    forward.y = 0;
    forward.Normalize();
    Vector3 right = camera->transform().right();
    right.y = 0;
    right.Normalize();
    // Full speed until close, then slower so as not to overshoot.
    const Vector3 dir = to / distance * std::min(1.0f, 0.3f + distance);
    input.SetAxisOverride("Horizontal", Vector3::Dot(dir, right));
    input.SetAxisOverride("Vertical", Vector3::Dot(dir, forward));
    world_.Step();
  }
  input.SetAxisOverride("Horizontal", 0.0f);
  input.SetAxisOverride("Vertical", 0.0f);
  world_.Step();
  return arrived;
}

bool PlayerInputDriver::ScreenCenter(const engine::GameObject& widget, Vector2& out) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&widget.transform());
  if (!rect) return false;
  const engine::Rect r = rect->screenRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return false;
  out = r.center();
  return true;
}

bool PlayerInputDriver::PressAt(Vector2 position) {
  engine::InputState& input = world_.input();
  input.SetMousePosition(position);
  world_.Step();
  input.SetMouseButton(0, true);
  world_.Step();
  input.SetMouseButton(0, false);
  world_.Step();
  return true;
}

bool PlayerInputDriver::Press(const std::string& widgetName) {
  engine::GameObject* widget = engine::GameObject::Find(widgetName);
  Vector2 center;
  if (!widget || !ScreenCenter(*widget, center)) return false;
  return PressAt(center);
}

bool PlayerInputDriver::PressLabelled(const std::string& label) {
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    if (!button->gameObject().activeInHierarchy()) continue;
    for (engine::Text* text : button->gameObject().GetComponentsInChildren<engine::Text>()) {
      Vector2 center;
      if (text->text == label && ScreenCenter(button->gameObject(), center)) return PressAt(center);
    }
  }
  return false;
}

bool PlayerInputDriver::Type(const std::string& fieldName, const std::string& text) {
  if (!Press(fieldName)) return false;
  world_.input().AddText(text);
  world_.Step();
  return true;
}

bool PlayerInputDriver::Drag(const std::string& widgetName, Vector2 delta, int frames) {
  engine::GameObject* widget = engine::GameObject::Find(widgetName);
  Vector2 start;
  if (!widget || !ScreenCenter(*widget, start) || frames < 1) return false;
  engine::InputState& input = world_.input();
  input.SetMousePosition(start);
  world_.Step();
  input.SetMouseButton(0, true);
  world_.Step();
  for (int i = 1; i <= frames; ++i) {
    input.SetMousePosition(start + delta * (static_cast<float>(i) / static_cast<float>(frames)));
    world_.Step();
  }
  input.SetMouseButton(0, false);
  world_.Step();
  return true;
}

}  // namespace gc_test_support
