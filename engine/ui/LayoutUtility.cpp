/*
 * Answers how large a rectangle wants to be along one axis, 0 for width and 1 for height. A
 * non-negative wish on its LayoutElement decides; otherwise the preferred size comes from its
 * content, and the minimum and flexible sizes are 0.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutDetail.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

using namespace layout_detail;

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
  if (const LayoutElement* e = ElementOf(rt)) {
    const float v = axis == 0 ? e->minWidth : e->minHeight;
    if (v >= 0) return v;
  }
  return 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
  if (const LayoutElement* e = ElementOf(rt)) {
    const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    // The minimum still wins: a preferred width of 50 with a minimum of 80 gives 80.
    if (v >= 0) return std::max(v, GetMinSize(rt, axis));
  }
  float best = 0.0f;
  if (const UiNode* n = UiNodeOf(rt.gameObject())) {
    // The group and the graphics compete, and the largest wish wins.
    if (n->layout) best = n->layout->PreferredSize(axis);
    for (const Graphic* gr : n->graphics)
      best = std::max(best, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
  }
  return std::max(best, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
  if (const LayoutElement* e = ElementOf(rt)) {
    const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0.0f;
}

}  // namespace engine
