#pragma once
// Automatic placement of a container's active children: in a row, in a column or in a grid. The
// canvas system applies them before pointer events and before drawing; children are anchored to
// the container's top-left corner, as the usual engine does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// Per-child layout wishes; negative values mean "not set".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void OnEnable() override;
  void OnDisable() override;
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

// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void SetLayout() override;
  float PreferredSize(int axis) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  float PreferredSize(int axis) const override;

 private:
  // Columns and rows the children occupy at the current width/height.
  void GridShape(int count, int& columns, int& rows) const;
};

// Sizes its own rectangle to its content: its layout group's preferred size or its graphic's.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
  void OnEnable() override;
  void OnDisable() override;
};

// Preferred and flexible sizes as layout sees them (LayoutElement first, then a layout group,
// then the graphics on the object).
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rt, int axis);
  static float GetPreferredSize(const RectTransform& rt, int axis);
  static float GetFlexibleSize(const RectTransform& rt, int axis);
};

}  // namespace engine
