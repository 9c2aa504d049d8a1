#pragma once
// The screen area that turns the camera: measures how far the pressing finger (or the mouse) moved
// since the last frame.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

class FixedTouchField : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Vector2 TouchDist;
  engine::Vector2 PointerOld;
  int PointerId = 0;
  bool Pressed = false;

  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
};
