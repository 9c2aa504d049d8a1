#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace engine {

class RectTransform;

// An on-screen joystick. Its axes run from -1 to 1 as the handle is pulled from
// the background's centre; releasing springs it back. SetInput scripts it (tests, the bot).
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  // How far the handle travels, in background radii.
  float handleRange = 1.0f;
  // Inputs shorter than this read as zero.
  float deadZone = 0.0f;
  AxisOptions axisOptions = AxisOptions::Both;
  // The background defaults to this object's rectangle.
  Ref<RectTransform> background;
  Ref<RectTransform> handle;

  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // Holds the handle at `input` (clamped to the unit circle) until released or set again.
  void SetInput(Vector2 input);
  void ResetInput() { SetInput({0, 0}); }
  bool isHeld() const { return held_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  RectTransform* Background() const;
  void Apply(Vector2 raw);
  Vector2 input_;
  bool held_ = false;
  int pointerId_ = 0;
};

}  // namespace engine
