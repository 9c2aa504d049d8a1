/*
 * Resolves anchors, pivot, position and size into a rectangle through the parent chain, and caches
 * the result until the shared epoch or the screen version moves. The setters go through Assign,
 * which rewrites the whole subtree when the rectangle's shape or anchoring changes and just this
 * local position when it merely moves. Moves made from outside come back through
 * OnTransformChanged and become a new anchored position; writing_ keeps the class's own writes
 * from being taken for such moves. A screen-space root canvas follows a separate path: its
 * rectangle is the screen, whatever its own layout values say.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// An axis scaled to zero yields 0 instead of an infinity or NaN that would spread through the
// layout.
float SafeDiv(float v, float s) { return s != 0.0f ? v / s : 0.0f; }

Vector3 ScreenCenter() { return {Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f}; }

}  // namespace

bool RectTransform::IsOverlayRoot() const {
  // Refreshing here also makes cachedScale_ and cachedCenter_ current, which callers read right
  // after asking.
  EnsureGeometry();
  return cachedOverlay_;
}

void RectTransform::RefreshHearing() {
  SetHearsAncestorChanges(canvasHere_ && canvasHere_->renderMode() != RenderMode::WorldSpace);
}

// Asks the canvas directly instead of the cache: EnsureGeometry fills the cache from this, and
// OnTransformChanged compares it with the state last written.
bool RectTransform::ComputeOverlayRoot() const {
  return canvasHere_ && canvasHere_->renderMode() != RenderMode::WorldSpace && canvasHere_->isRootCanvas();
}

void RectTransform::Assign(Vector2 aMin, Vector2 aMax, Vector2 piv, Vector2 pos, Vector2 size) {
  auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
  const bool geometry =
      !same(aMin, anchorMin_) || !same(aMax, anchorMax_) || !same(piv, pivot_) || !same(size, sizeDelta_);
  if (!geometry && same(pos, anchoredPosition_)) return;  // layout rewrites the same values every frame
  ++changes_;
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = piv;
  anchoredPosition_ = pos;
  sizeDelta_ = size;
  if (geometry) {
    // The caches must go first, because the rewrite below reads geometry through them and would
    // otherwise store positions from the old values.
    DropCaches();
    SyncSubtree();
  } else {
    // The caches stay valid here, since neither the rectangle nor the anchor reference point
    // depends on anchoredPosition_.
    WriteLocalPosition();  // moving a rectangle does not change anything below it
  }
}

void RectTransform::SetAnchorMin(Vector2 v) { Assign(v, anchorMax_, pivot_, anchoredPosition_, sizeDelta_); }
void RectTransform::SetAnchorMax(Vector2 v) { Assign(anchorMin_, v, pivot_, anchoredPosition_, sizeDelta_); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { Assign(min, max, pivot_, anchoredPosition_, sizeDelta_); }
void RectTransform::SetPivot(Vector2 v) { Assign(anchorMin_, anchorMax_, v, anchoredPosition_, sizeDelta_); }
void RectTransform::SetAnchoredPosition(Vector2 v) { Assign(anchorMin_, anchorMax_, pivot_, v, sizeDelta_); }
void RectTransform::SetSizeDelta(Vector2 v) { Assign(anchorMin_, anchorMax_, pivot_, anchoredPosition_, v); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and position
// 0, setting -30 gives an offset of 20, so the position becomes 10 and the size 80; the upper
// corner stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  Assign(anchorMin_, anchorMax_, pivot_, anchoredPosition_ + Mul(offset, Vector2{1, 1} - pivot_), sizeDelta_ - offset);
}

// The mirror case: the size grows by the offset and the pivot follows by its own fraction of it,
// which leaves the lower-left corner in place.
void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  Assign(anchorMin_, anchorMax_, pivot_, anchoredPosition_ + Mul(offset, pivot_), sizeDelta_ + offset);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  // With the anchors spanning the parent, offsetMin = (left, bottom) and offsetMax = (-right, -top).
  const Vector2 size{-(left + right), -(bottom + top)};
  // For left 10, right 30 and pivot 0.5, the size is -40 and the position 10 - 20 = -10; in a
  // parent 400 wide this makes a rectangle of 360.
  const Vector2 pos{left + size.x * pivot_.x, bottom + size.y * pivot_.y};
  Assign({0, 0}, {1, 1}, pivot_, pos, size);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  Assign(anchor, anchor, pivot, position, size);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = axis == Axis::Horizontal ? 0 : 1;
  const Vector2 parentSize = parentRect().size();
  Vector2 sd = sizeDelta_;
  // sizeDelta holds what the anchors' span does not cover. A size of 300 with anchors 0 to 1 in a
  // parent 400 wide stores -100; with both anchors at one point it stores 300 itself.
  At(sd, a) = size - At(parentSize, a) * (At(anchorMax_, a) - At(anchorMin_, a));
  Assign(anchorMin_, anchorMax_, pivot_, anchoredPosition_, sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  Vector2 lo = anchorMin_, hi = anchorMax_, sd = sizeDelta_, pos = anchoredPosition_;
  // Both anchors collapse onto the edge on this axis, so later changes of the parent's size no
  // longer stretch it. The other axis keeps its values.
  At(lo, a) = At(hi, a) = farEdge ? 1.0f : 0.0f;
  At(sd, a) = size;
  // Inward is negative from the top and right edges. With inset 10, size 40 and pivot 0.5, the
  // position is -10 - 20 = -30 from the top, and 10 + 20 = 30 from the left.
  At(pos, a) = farEdge ? -inset - size * (1.0f - At(pivot_, a)) : inset + size * At(pivot_, a);
  Assign(lo, hi, pivot_, pos, sd);
}

const RectTransform* RectTransform::RectParent() const {
  const Transform* p = parent();
  // The cast is repeated only when the parent pointer differs from the remembered one, as every
  // geometry read passes through here.
  if (p != cachedParent_) {
    cachedParent_ = p;
    cachedRectParent_ = dynamic_cast<const RectTransform*>(p);
  }
  return cachedRectParent_;
}

void RectTransform::EnsureGeometry() const {
  // epoch_ is shared by all rectangles, so one change makes each of them recompute on its next
  // read. It starts at 1 and cacheEpoch_ at 0, so the first read computes.
  if (cacheEpoch_ == epoch_ && cacheScreen_ == Screen::version()) return;
  cachedOverlay_ = ComputeOverlayRoot();
  if (cachedOverlay_) {
    const float s = canvasHere_->scaleFactor();
    cachedScale_ = s;
    cachedCenter_ = ScreenCenter();
    // The size is in canvas units: a screen 1920 wide at scale 2 gives 960, running from -480 to
    // 480.
    const Vector2 size{SafeDiv(static_cast<float>(Screen::width()), s),
                       SafeDiv(static_cast<float>(Screen::height()), s)};
    cachedRect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    cachedReference_ = {};
  } else {
    const RectTransform* p = RectParent();
    // Reading the parent's rectangle refreshes its cache first, and so on up the chain. Without a
    // RectTransform parent the span is zero and sizeDelta_ alone is the size.
    const Rect pr = p ? p->rect() : Rect{};
    // In a parent 400 wide, anchors 0.25 and 0.75 span 200; a sizeDelta of 20 makes 220. With
    // pivot 0.5 the rectangle then starts at -110.
    const Vector2 size = Mul(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    cachedRect_ = {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    const Vector2 lo = pr.min() + Mul(pr.size(), anchorMin_);
    const Vector2 hi = pr.min() + Mul(pr.size(), anchorMax_);
    // The reference point lies between the two anchors at the pivot's fraction. For a parent from
    // -200 to 200 with those anchors, lo is -100, hi is 100 and pivot 0.5 gives 0.
    cachedReference_ = lo + Mul(hi - lo, pivot_);
  }
  cacheEpoch_ = epoch_;
  cacheScreen_ = Screen::version();
}

Rect RectTransform::parentRect() const {
  if (IsOverlayRoot()) return {};
  const RectTransform* p = RectParent();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  EnsureGeometry();
  return cachedRect_;
}

Vector2 RectTransform::AnchorReferencePoint() const {
  EnsureGeometry();
  return cachedReference_;
}

Vector3 RectTransform::ComputedLocalPosition() const {
  if (IsOverlayRoot()) {
    const Vector3 c = cachedCenter_;
    // The canvas has to sit at the screen's centre in world space, so the centre is expressed in
    // the parent's frame.
    return parent() ? parent()->InverseTransformPoint(c) : c;
  }
  const Vector2 p = AnchorReferencePoint() + anchoredPosition_;
  // Layout decides x and y only; the depth set on the transform is kept.
  return {p.x, p.y, localPosition().z};
}

// Climbs the chain with layout values, not stored local positions, so the answer is right even
// before those are rewritten. It ends at an overlay root, at a plain transform or at the top.
Vector3 RectTransform::UiTransformPoint(Vector3 local) const {
  if (IsOverlayRoot()) return cachedCenter_ + local * cachedScale_;
  const Quaternion q = localRotation();
  const Vector3 scaled = Vector3::Scale(localScale(), local);
  const bool unrotated = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
  const Vector3 inParent = ComputedLocalPosition() + (unrotated ? scaled : q * scaled);
  if (const RectTransform* p = RectParent()) return p->UiTransformPoint(inParent);
  if (parent()) return parent()->TransformPoint(inParent);
  return inParent;
}

Vector3 RectTransform::UiInverseTransformPoint(Vector3 world) const {
  if (IsOverlayRoot()) return (world - cachedCenter_) / cachedScale_;
  // The ancestors are undone first, then this rectangle's position, rotation and scale: the
  // reverse order of UiTransformPoint.
  Vector3 inParent = world;
  if (const RectTransform* p = RectParent())
    inParent = p->UiInverseTransformPoint(world);
  else if (parent())
    inParent = parent()->InverseTransformPoint(world);
  // Hit tests run this for every widget up its whole chain: skip the rotation UI rarely has.
  const Quaternion q = localRotation();
  const Vector3 d = inParent - ComputedLocalPosition();
  const Vector3 v = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f ? d : Quaternion::Inverse(q) * d;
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
  const CanvasSystem* sys = CanvasSystem::Get();
  const Canvas* canvas = sys ? sys->CanvasAbove(gameObject()) : nullptr;
  if (canvas) canvas = canvas->rootCanvas();
  // On other canvases the world corners are already screen pixels and need no projection.
  if (canvas && canvas->renderMode() == RenderMode::WorldSpace) {
    const Camera* cam = canvas->eventCamera();
    if (!cam) return {};
    for (auto& p : c) {
      p = cam->WorldToScreenPoint(p);
      // One corner at or behind the camera empties the whole result, because its projection would
      // not bound anything visible.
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
  // This call also refreshes cachedOverlay_, which is copied two lines below.
  const Vector3 lp = ComputedLocalPosition();
  lastSynced_ = lp;
  syncedOverlay_ = cachedOverlay_;
  writing_ = true;
  // Equal values are not written, which spares change notifications for every rectangle that did
  // not move.
  if (lp != localPosition()) SetLocalPosition(lp);
  if (IsOverlayRoot()) {
    const float s = cachedScale_;
    Vector3 scale{s, s, 1};
    if (parent()) {
      const Vector3 ps = parent()->lossyScale();
      // Divides out the parent's scale so that the total comes to s: at s = 2 under a parent
      // scaled by 0.5, the local scale is 4.
      scale = {SafeDiv(s, ps.x), SafeDiv(s, ps.y), SafeDiv(1.0f, ps.z)};
    }
    if (scale != localScale()) SetLocalScale(scale);
    if (localRotation() != Quaternion::identity()) SetLocalRotation(Quaternion::identity());
  }
  writing_ = false;
}

namespace {
// Through plain transforms too: a canvas below one still changes with the canvases above it.
void SyncBelow(const Transform& t) {
  for (Transform* child : t.children()) {
    if (auto* rt = dynamic_cast<RectTransform*>(child))
      rt->SyncSubtree();
    else
      SyncBelow(*child);
  }
}
}  // namespace

// Parents are written before children, because a canvas further down reads its parent's transform
// to place itself.
void RectTransform::SyncSubtree() {
  WriteLocalPosition();
  SyncBelow(*this);
}

void RectTransform::OnTransformChanged() {
  // Counted before the writing_ check, so the class's own writes also show in changeCount.
  ++changes_;
  if (writing_) return;
  if (parent() != cachedParent_) {
    // Reparented (OnParentChanged comes after this): the cache still holds the old parent's frame.
    RectParent();
    DropCaches();
  }
  if (canvasHere_ && canvasHere_->renderMode() != RenderMode::WorldSpace) {
    // A plain ancestor reparented may have made this canvas a root or a nested one.
    if (ComputeOverlayRoot() != syncedOverlay_) {
      DropCaches();
      SyncSubtree();
      return;
    }
    // An overlay canvas always covers the screen, wherever it or its ancestors are moved.
    if (syncedOverlay_) {
      WriteLocalPosition();
      return;
    }
  }
  const Vector3 lp = localPosition();
  // A notification that leaves the position as last written, such as for a rotation, must not
  // touch the anchored position.
  if (lp == lastSynced_) return;
  // This inverts ComputedLocalPosition: with the reference point at x = -200, a move to -150
  // stores 50.
  lastSynced_ = lp;
  // Someone moved this as a plain transform: the move becomes the new anchored position.
  anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReferencePoint();
}

void RectTransform::OnParentChanged() {
  // Clearing both pointers makes RectParent look the new parent up again; the positions are then
  // rewritten in its frame.
  cachedParent_ = nullptr;
  cachedRectParent_ = nullptr;
  DropCaches();
  SyncSubtree();
}

}  // namespace engine
