#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float SafeDiv(float v, float s) { return s != 0.0f ? v / s : 0.0f; }

Vector3 ScreenCenter() { return {Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f}; }

}  // namespace

bool RectTransform::IsOverlayRoot() const {
  return canvasHere_ && canvasHere_->renderMode() != RenderMode::WorldSpace && canvasHere_->isRootCanvas();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  anchorMin_ = v;
  GeometryChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  anchorMax_ = v;
  GeometryChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  GeometryChanged();
}

void RectTransform::SetPivot(Vector2 v) {
  pivot_ = v;
  GeometryChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  WriteLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  GeometryChanged();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Mul(offset, Vector2{1, 1} - pivot_);
  GeometryChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Mul(offset, pivot_);
  GeometryChanged();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  // With the anchors spanning the parent, the offsets alone give position and size.
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // offsetMin = (left, bottom) and offsetMax = (-right, -top).
  anchoredPosition_ = {left + sizeDelta_.x * pivot_.x, bottom + sizeDelta_.y * pivot_.y};
  GeometryChanged();
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
  GeometryChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = axis == Axis::Horizontal ? 0 : 1;
  const Vector2 parentSize = parentRect().size();
  At(sizeDelta_, a) = size - At(parentSize, a) * (At(anchorMax_, a) - At(anchorMin_, a));
  GeometryChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  At(anchorMin_, a) = At(anchorMax_, a) = farEdge ? 1.0f : 0.0f;
  At(sizeDelta_, a) = size;
  At(anchoredPosition_, a) = farEdge ? -inset - size * (1.0f - At(pivot_, a)) : inset + size * At(pivot_, a);
  GeometryChanged();
}

Rect RectTransform::parentRect() const {
  if (IsOverlayRoot()) return {};
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  if (IsOverlayRoot()) {
    const float s = canvasHere_->scaleFactor();
    const Vector2 size{SafeDiv(static_cast<float>(Screen::width()), s),
                       SafeDiv(static_cast<float>(Screen::height()), s)};
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  }
  const Vector2 parentSize = parentRect().size();
  const Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReferencePoint() const {
  const Rect pr = parentRect();
  const Vector2 lo = pr.min() + Mul(pr.size(), anchorMin_);
  const Vector2 hi = pr.min() + Mul(pr.size(), anchorMax_);
  return lo + Mul(hi - lo, pivot_);
}

Vector3 RectTransform::ComputedLocalPosition() const {
  if (IsOverlayRoot()) {
    const Vector3 c = ScreenCenter();
    return parent() ? parent()->InverseTransformPoint(c) : c;
  }
  const Vector2 p = AnchorReferencePoint() + anchoredPosition_;
  return {p.x, p.y, localPosition().z};
}

Vector3 RectTransform::UiTransformPoint(Vector3 local) const {
  if (IsOverlayRoot()) return ScreenCenter() + local * canvasHere_->scaleFactor();
  const Vector3 inParent = ComputedLocalPosition() + localRotation() * Vector3::Scale(localScale(), local);
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->UiTransformPoint(inParent);
  if (parent()) return parent()->TransformPoint(inParent);
  return inParent;
}

Vector3 RectTransform::UiInverseTransformPoint(Vector3 world) const {
  if (IsOverlayRoot()) return (world - ScreenCenter()) / canvasHere_->scaleFactor();
  Vector3 inParent = world;
  if (const auto* p = dynamic_cast<const RectTransform*>(parent()))
    inParent = p->UiInverseTransformPoint(world);
  else if (parent())
    inParent = parent()->InverseTransformPoint(world);
  const Vector3 v = Quaternion::Inverse(localRotation()) * (inParent - ComputedLocalPosition());
  const Vector3 s = localScale();
  return {SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(v.z, s.z)};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = UiTransformPoint(corners[i]);
}

Rect RectTransform::screenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  if (canvas && canvas->renderMode() == RenderMode::WorldSpace) {
    const Camera* cam = canvas->eventCamera();
    if (!cam) return {};
    for (auto& p : c) {
      p = cam->WorldToScreenPoint(p);
      if (p.z <= 0.0f) return {};
    }
  }
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void RectTransform::WriteLocalPosition() {
  const Vector3 lp = ComputedLocalPosition();
  lastSynced_ = lp;
  writing_ = true;
  if (lp != localPosition()) SetLocalPosition(lp);
  if (IsOverlayRoot()) {
    const float s = canvasHere_->scaleFactor();
    Vector3 scale{s, s, 1};
    if (parent()) {
      const Vector3 ps = parent()->lossyScale();
      scale = {SafeDiv(s, ps.x), SafeDiv(s, ps.y), SafeDiv(1.0f, ps.z)};
    }
    if (scale != localScale()) SetLocalScale(scale);
    if (localRotation() != Quaternion::identity()) SetLocalRotation(Quaternion::identity());
  }
  writing_ = false;
}

void RectTransform::SyncSubtree() {
  WriteLocalPosition();
  for (Transform* child : children())
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->SyncSubtree();
}

void RectTransform::GeometryChanged() { SyncSubtree(); }

void RectTransform::OnTransformChanged() {
  if (writing_) return;
  const Vector3 lp = localPosition();
  if (lp == lastSynced_) return;
  lastSynced_ = lp;
  if (IsOverlayRoot()) return;  // an overlay canvas always covers the screen
  // Someone moved this as a plain transform: the move becomes the new anchored position.
  anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReferencePoint();
}

void RectTransform::OnParentChanged() { SyncSubtree(); }

}  // namespace engine
