#pragma once
// Automatic placement of a container's active children: in a row, in a column or in a grid. The
// canvas system applies them before pointer events and before drawing; children are anchored to
// the container's top-left corner, as the usual engine does. This is the base of the layout kinds;
// engine/ui/Layout.h brings in all of them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside this rectangle.
  virtual void SetLayout() = 0;
  // The size that fits the children (for ContentSizeFitter); axis 0 horizontal, 1 vertical.
  virtual float PreferredSize(int axis) const = 0;
  // Active children that take part.
  std::vector<RectTransform*> LayoutChildren() const;
  RectTransform* rectTransform() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
