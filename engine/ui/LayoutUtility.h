#pragma once
// Sizes as layout sees them.

namespace engine {

class RectTransform;

// Preferred and flexible sizes as layout sees them (LayoutElement first, then a layout group,
// then the graphics on the object).
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rt, int axis);
  static float GetPreferredSize(const RectTransform& rt, int axis);
  static float GetFlexibleSize(const RectTransform& rt, int axis);
};

}  // namespace engine
