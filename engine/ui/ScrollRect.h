#pragma once
// A view that scrolls its content rectangle by dragging, kept within the viewport (clamped).
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  // The visible area; this object's rectangle when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  UIEvent<Vector2> onValueChanged;

  // 0 shows the content's left/bottom end, 1 its right/top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  void SetHorizontalNormalizedPosition(float x);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // How far the content may move along each axis, and where it is within that span.
  bool Span(Vector2& hidden, Vector2& offset) const;
  void Clamp();
  Vector2 dragStartContent_;
  Vector2 dragStartLocal_;
  bool dragging_ = false;
};

}  // namespace engine
