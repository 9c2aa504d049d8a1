#pragma once
// The UI's transform: a rectangle placed inside its parent's rectangle by anchors (fractions of
// the parent's rectangle), a pivot (fraction of its own), the pivot's offset from the anchors'
// reference point (anchoredPosition) and the size beyond the anchors' span (sizeDelta).
//
// Geometry is always computed from these values through the parent chain, so it is current even
// in the middle of a frame. The Transform's localPosition is kept in step for code that moves UI
// objects as plain transforms: writing it moves anchoredPosition, and the canvas system rewrites
// it after layout.
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // Convenience for builders: fill the parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Anchors and pivot at one point of the parent (e.g. {0.5, 0.5} centre), at `position`, of `size`.
  void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors this rectangle to one edge of the parent, `inset` from it, `size` long along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // This rectangle in its own frame (origin at the pivot).
  Rect rect() const;
  // The parent's rectangle in the parent's frame (zero when the parent is not a RectTransform).
  Rect parentRect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels on an overlay canvas).
  void GetWorldCorners(Vector3 corners[4]) const;
  void GetLocalCorners(Vector3 corners[4]) const;
  // Axis-aligned bounds of the world corners in screen pixels; for world-space canvases through
  // the canvas's camera (the main camera unless set). Empty when behind the camera.
  Rect screenRect() const;

  // Local point of this rectangle to world space and back, using the current layout.
  Vector3 UiTransformPoint(Vector3 local) const;
  Vector3 UiInverseTransformPoint(Vector3 world) const;
  // Where the pivot sits in the parent's frame, from anchors and anchoredPosition.
  Vector3 ComputedLocalPosition() const;

  // Grows with every change of this rectangle's own values or transform (not of its ancestors'):
  // a cache of geometry below a chain of rectangles checks each link's count.
  std::uint64_t changeCount() const { return changes_; }

  // The canvas on this very object, when there is one (set by the canvas).
  Canvas* canvasHere() const { return canvasHere_; }
  // A screen-space canvas here must hear every move above it (it re-covers the screen, and may turn
  // from root to nested); the canvas calls this whenever it arrives, leaves or changes its mode.
  void RefreshHearing();
  // Rewrites localPosition (and for an overlay canvas root, scale) from the layout values, for
  // this rectangle and every rectangle below it.
  void SyncSubtree();
  // Drops every rectangle's cached geometry and has every canvas rewrite its positions at its
  // next refresh: for changes that move rectangles without saying which (a scale factor).
  static void InvalidateLayout() {
    ++epoch_;
    ++syncEpoch_;
  }
  static std::uint64_t layoutEpoch() { return epoch_; }
  // Moves with InvalidateLayout only: changes reported by a rectangle's own setters rewrite that
  // rectangle's subtree at once, so a refresh that sees this unchanged has nothing to rewrite.
  static std::uint64_t syncEpoch() { return syncEpoch_; }

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;

 private:
  friend class Canvas;
  // Drops the cached geometry for a change whose subtree the caller rewrites itself.
  static void DropCaches() { ++epoch_; }
  bool IsOverlayRoot() const;
  bool ComputeOverlayRoot() const;
  Vector2 AnchorReferencePoint() const;
  void WriteLocalPosition();
  void Assign(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
  const RectTransform* RectParent() const;
  void EnsureGeometry() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  Vector3 lastSynced_{0, 0, 0};
  bool syncedOverlay_ = false;  // whether the last rewrite placed this as an overlay canvas root
  bool writing_ = false;
  Canvas* canvasHere_ = nullptr;
  std::uint64_t changes_ = 0;

  // Geometry cache, valid while no layout value anywhere and the screen have changed.
  static inline std::uint64_t epoch_ = 1;
  static inline std::uint64_t syncEpoch_ = 1;
  mutable std::uint64_t cacheEpoch_ = 0;
  mutable std::uint64_t cacheScreen_ = 0;
  mutable Rect cachedRect_;
  mutable bool cachedOverlay_ = false;
  mutable float cachedScale_ = 1.0f;
  mutable Vector3 cachedCenter_;
  mutable Vector2 cachedReference_;
  mutable const Transform* cachedParent_ = nullptr;
  mutable const RectTransform* cachedRectParent_ = nullptr;
};

}  // namespace engine
