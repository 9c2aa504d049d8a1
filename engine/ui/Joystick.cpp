/*
 * Turns a press and drag on a pad into a direction with a length of at most 1. OnPointerDown
 * claims one pointer, OnDrag converts its position to a fraction of the pad's half size, and Apply
 * limits the result, stores it and moves the handle. Releasing that pointer centres the stick.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Joystick::Background() const {
  if (RectTransform* b = background.get()) return b;
  return dynamic_cast<RectTransform*>(&transform());
}

float Joystick::Horizontal() const { return axisOptions == AxisOptions::Vertical ? 0.0f : input_.x; }
float Joystick::Vertical() const { return axisOptions == AxisOptions::Horizontal ? 0.0f : input_.y; }

void Joystick::Apply(Vector2 raw) {
  if (axisOptions == AxisOptions::Horizontal) raw.y = 0;
  if (axisOptions == AxisOptions::Vertical) raw.x = 0;
  const float m = raw.magnitude();
  // Shortened to the unit circle, keeping the direction: (1, 1) becomes about (0.71, 0.71).
  if (m > 1.0f) raw = raw / m;
  // Beyond the dead zone the pull is not rescaled, so with a zone of 0.2 the output starts at
  // about 0.2.
  input_ = m < deadZone ? Vector2{} : raw;
  if (RectTransform* h = handle.get())
    if (RectTransform* bg = Background()) {
      const Vector2 radius = bg->rect().size() * 0.5f;
      // The handle shows the raw pull (inside the dead zone too), as touch joysticks do.
      h->SetAnchoredPosition({raw.x * radius.x * handleRange, raw.y * radius.y * handleRange});
    }
}

void Joystick::SetInput(Vector2 input) {
  held_ = input != Vector2{};
  Apply(input);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;  // touches and the left button steer
  // OnDrag checks both the flag and the id, so they are set first; the press itself then steers.
  held_ = true;
  pointerId_ = e.pointerId;
  OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
  RectTransform* bg = Background();
  if (!bg || !held_ || e.pointerId != pointerId_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*bg, e.position, RectTransformUtility::CameraFor(*bg),
                                                                local))
    return;
  const Rect r = bg->rect();
  const Vector2 center = r.center();
  const Vector2 radius = r.size() * 0.5f;
  if (radius.x <= 0.0f || radius.y <= 0.0f) return;
  // On a pad 200 wide, a point 50 right of the centre gives x = 0.5.
  Apply({(local.x - center.x) / radius.x, (local.y - center.y) / radius.y});
}

void Joystick::OnPointerUp(PointerEventData& e) {
  // Lifting another finger must not centre the stick.
  if (e.pointerId != pointerId_) return;
  held_ = false;
  Apply({0, 0});
}

}  // namespace engine
