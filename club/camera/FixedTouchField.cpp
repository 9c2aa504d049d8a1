/*
 * Turns a press into a drag per frame: the press records a point, and each Update reports the move
 * away from it and then advances it.
 */
#include "club/camera/FixedTouchField.h"

#include "engine/core/Input.h"

void FixedTouchField::OnPointerDown(engine::PointerEventData& e) {
  Pressed = true;
  PointerId = e.pointerId;
  // Without this the first drag would be measured from where the previous press ended.
  PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(engine::PointerEventData& /*e*/) { Pressed = false; }

void FixedTouchField::Update() {
  if (!Pressed) {
    // Clearing the drag keeps the camera from turning on after release.
    TouchDist = engine::Vector2::zero();
    return;
  }
  // The pressing touch by its index in this frame's touches; the mouse otherwise.
  const engine::Vector2 position = PointerId >= 0 && PointerId < engine::Input::touchCount()
                                       ? engine::Input::GetTouch(PointerId).position
                                       : engine::Input::mousePosition();
  TouchDist = position - PointerOld;
  PointerOld = position;
}
