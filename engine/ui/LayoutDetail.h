#pragma once
// Small helpers shared by the layout kinds' sources.
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::layout_detail {

inline float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Places a child with its top-left `inset` from the container's top-left corner.
inline void PlaceChild(RectTransform& child, int axis, float inset, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, inset, size);
}

inline const LayoutElement* ElementOf(const RectTransform& rt) {
  const UiNode* n = UiNodeOf(rt.gameObject());
  return n ? n->element : nullptr;
}

}  // namespace engine::layout_detail
