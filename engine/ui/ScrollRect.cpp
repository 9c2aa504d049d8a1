/*
 * Scrolls content inside a viewport by moving the content's anchored position. Span measures how
 * much of the content is hidden and how far it is shifted, and the normalized position, its
 * setters and Clamp all work from those two values. A drag remembers its starting point and
 * applies the total pull from there, and LateUpdate puts the content back within its range while
 * no drag is running.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// The content's rectangle in the viewport's frame.
Rect ContentInView(const RectTransform& content, const RectTransform& view) {
  Vector3 c[4];
  content.GetWorldCorners(c);
  // Corners 0 and 2 are opposite each other; sorting them below keeps the rectangle valid when a
  // negative scale flips the content.
  const Vector3 lo = view.UiInverseTransformPoint(c[0]);
  const Vector3 hi = view.UiInverseTransformPoint(c[2]);
  return Rect::MinMax(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::Span(Vector2& hidden, Vector2& offset) const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return false;
  const Rect view = v->rect();
  const Rect in = ContentInView(*c, *v);
  // For a view from -50 to 50 and content from -250 to 50, hidden is 300 - 100 = 200 and offset is
  // -50 + 250 = 200: scrolled to the top.
  hidden = {std::max(0.0f, in.width - view.width), std::max(0.0f, in.height - view.height)};
  // How far the content's left/bottom edge lies beyond the view's.
  offset = {view.xMin() - in.xMin(), view.yMin() - in.yMin()};
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 hidden, offset;
  if (!Span(hidden, offset)) return {0, 0};
  // 0 means the left or bottom end and 1 the right or top. An axis whose content fits has nothing
  // hidden and reads 0, which also avoids dividing by zero.
  return {hidden.x > 0 ? Mathf::Clamp01(offset.x / hidden.x) : 0.0f,
          hidden.y > 0 ? Mathf::Clamp01(offset.y / hidden.y) : 0.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  Vector2 hidden, offset;
  RectTransform* c = content.get();
  if (!c || !Span(hidden, offset)) return;
  const Vector2 target{hidden.x * Mathf::Clamp01(p.x), hidden.y * Mathf::Clamp01(p.y)};
  // Moving the content by some amount lowers offset by the same amount. With hidden and offset
  // both 200, a request for 0.25 has target 50 and moves it by 150. A disabled axis stays put.
  const Vector2 move{horizontal ? offset.x - target.x : 0.0f, vertical ? offset.y - target.y : 0.0f};
  if (move == Vector2{}) return;
  c->SetAnchoredPosition(c->anchoredPosition() + move);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

// Keeps offset between 0 and hidden: at hidden 200, an offset of 230 moves the content by 30.
// Content that fits ends with its left and bottom edges on the view's. No event is raised here.
void ScrollRect::Clamp() {
  Vector2 hidden, offset;
  RectTransform* c = content.get();
  if (!c || !Span(hidden, offset)) return;
  Vector2 move{};
  if (offset.x < 0)
    move.x = offset.x;
  else if (offset.x > hidden.x)
    move.x = offset.x - hidden.x;
  if (offset.y < 0)
    move.y = offset.y;
  else if (offset.y > hidden.y)
    move.y = offset.y - hidden.y;
  if (move != Vector2{}) c->SetAnchoredPosition(c->anchoredPosition() + move);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v || e.button != PointerEventData::InputButton::Left) return;
  // The start is taken in the view's frame, which stays still while the content moves.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, RectTransformUtility::CameraFor(*v),
                                                                dragStartLocal_))
    return;
  dragStartContent_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!dragging_ || !c || !v) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, RectTransformUtility::CameraFor(*v),
                                                                local))
    return;
  // Measured from the start of the drag, not the previous event, so clamped or rounded steps do
  // not add up and the content meets the pointer again when it returns.
  Vector2 target = dragStartContent_ + (local - dragStartLocal_);
  if (!horizontal) target.x = c->anchoredPosition().x;
  if (!vertical) target.y = c->anchoredPosition().y;
  const Vector2 before = normalizedPosition();
  c->SetAnchoredPosition(target);
  Clamp();
  // Compared after clamping, so pulling further at an end raises no event.
  if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  // Catches content or a view that changed size between drags; OnDrag clamps for itself.
  if (!dragging_) Clamp();
}

}  // namespace engine
