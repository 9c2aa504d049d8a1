/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Every change of value or range ends in Set, which clamps, stores, moves the visuals and only
 * then notifies. Pointer input takes the way through UpdateDrag, which turns a screen position
 * into a fraction of the track and passes it on as a normalized value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The bounds are sorted first, so a range given with minValue above maxValue still clamps.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float r = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) r = std::round(r);
  return r;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamp(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even when the value stays the same, because a new minimum or maximum moves its place on
  // the track.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range has no fraction to compute, so it counts as the start.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // The fill stretches from the end where the value starts: at t = 0.3 it spans 0 to 0.3 along
    // the axis, or 0.7 to 1 when reversed.
    if (Reversed())
      (axis == 0 ? lo.x : lo.y) = 1.0f - t;
    else
      (axis == 0 ? hi.x : hi.y) = t;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    // Both anchors meet at the value along the slider's axis; those across it keep what they had.
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    const float at = Reversed() ? 1.0f - t : t;
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The track is the area the handle (or the fill) moves in.
  const RectTransform* track = nullptr;
  // The handle's parent is preferred, then the fill's, then the slider's own rectangle.
  if (RectTransform* h = handleRect.get()) track = dynamic_cast<const RectTransform*>(h->parent());
  if (!track)
    if (RectTransform* f = fillRect.get()) track = dynamic_cast<const RectTransform*>(f->parent());
  if (!track) track = dynamic_cast<const RectTransform*>(&transform());
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position,
                                                                RectTransformUtility::CameraFor(*track), local))
    return;
  const Rect r = track->rect();
  const int axis = Axis();
  const float size = axis == 0 ? r.width : r.height;
  // A track without extent would make the division below meaningless.
  if (size <= 0.0f) return;
  // On a track 200 wide, a point 50 from its left edge gives 0.25, or 0.75 once reversed.
  float t = ((axis == 0 ? local.x - r.xMin() : local.y - r.yMin())) / size;
  t = Mathf::Clamp01(t);
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

// Without the threshold the handle follows the pointer from the first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into range and places the visuals without telling the listeners.
  Set(value_, false);
}

}  // namespace engine
