#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Places a child with its top-left `inset` from the container's top-left corner.
void PlaceChild(RectTransform& child, int axis, float inset, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, inset, size);
}

const LayoutElement* ElementOf(const RectTransform& rt) {
  const UiNode* n = UiNodeOf(rt.gameObject());
  return n ? n->element : nullptr;
}

}  // namespace

void LayoutElement::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->SetElement(gameObject(), this);
}
void LayoutElement::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->SetElement(gameObject(), nullptr);
}
void LayoutGroup::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->SetLayout(gameObject(), this);
}
void LayoutGroup::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->SetLayout(gameObject(), nullptr);
}
void ContentSizeFitter::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->SetFitter(gameObject(), this);
}
void ContentSizeFitter::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->SetFitter(gameObject(), nullptr);
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || !rt->gameObject().activeInHierarchy()) continue;
    if (const LayoutElement* e = ElementOf(*rt); e && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// ---------------------------------------------------------------- LayoutUtility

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
    if (v >= 0) return std::max(v, GetMinSize(rt, axis));
  }
  float best = 0.0f;
  if (const UiNode* n = UiNodeOf(rt.gameObject())) {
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

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  const std::vector<RectTransform*> kids = LayoutChildren();
  if (kids.empty()) return;
  const int along = vertical_ ? 1 : 0;
  const int across = 1 - along;
  const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  const Vector2 size = self->rect().size();
  const float innerAlong = Along(size, along) - (vertical_ ? padding.vertical() : padding.horizontal());
  const float innerAcross = Along(size, across) - (vertical_ ? padding.horizontal() : padding.vertical());
  const float startAlong = vertical_ ? padding.top : padding.left;
  const float startAcross = vertical_ ? padding.left : padding.top;
  // Fractions of free space before the content, measured from the left and from the top.
  const Vector2 a = AnchorFraction(childAlignment);
  const float fracAlong = vertical_ ? 1.0f - a.y : a.x;
  const float fracAcross = vertical_ ? a.x : 1.0f - a.y;

  const std::size_t n = kids.size();
  std::vector<float> sizes(n), slots(n), flex(n);
  float total = spacing * static_cast<float>(n - 1);
  float flexTotal = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    sizes[i] = controlAlong ? LayoutUtility::GetPreferredSize(*kids[i], along) : Along(kids[i]->rect().size(), along);
    flex[i] = LayoutUtility::GetFlexibleSize(*kids[i], along);
    if (expandAlong) flex[i] = std::max(flex[i], 1.0f);
    total += sizes[i];
    flexTotal += flex[i];
  }
  const float surplus = innerAlong - total;
  float pos = startAlong;
  if (surplus > 0.0f && flexTotal > 0.0f) {
    for (std::size_t i = 0; i < n; ++i) {
      slots[i] = sizes[i] + surplus * flex[i] / flexTotal;
      if (controlAlong) sizes[i] = slots[i];
    }
  } else {
    slots = sizes;
    pos += surplus * fracAlong;
  }
  for (std::size_t i = 0; i < n; ++i) {
    RectTransform& kid = *kids[i];
    float cross = controlAcross ? (expandAcross ? innerAcross : LayoutUtility::GetPreferredSize(kid, across))
                                : Along(kid.rect().size(), across);
    PlaceChild(kid, along, pos + (slots[i] - sizes[i]) * fracAlong, sizes[i]);
    PlaceChild(kid, across, startAcross + (innerAcross - cross) * fracAcross, cross);
    pos += slots[i] + spacing;
  }
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  const std::vector<RectTransform*> kids = LayoutChildren();
  const int along = vertical_ ? 1 : 0;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  float result = 0.0f;
  for (const RectTransform* k : kids) {
    const float s = control ? LayoutUtility::GetPreferredSize(*k, axis) : Along(k->rect().size(), axis);
    result = axis == along ? result + s : std::max(result, s);
  }
  if (axis == along && !kids.empty()) result += spacing * static_cast<float>(kids.size() - 1);
  return result + (axis == 0 ? padding.horizontal() : padding.vertical());
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  columns = rows = 1;
  if (count <= 0) return;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = (count + columns - 1) / columns;
    return;
  }
  if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (count + rows - 1) / rows;
    return;
  }
  const RectTransform* self = rectTransform();
  const Vector2 size = self ? self->rect().size() : Vector2{};
  const int fitX = std::max(
      1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  const int fitY = std::max(
      1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  if (startAxis == Axis::Horizontal) {
    columns = std::min(fitX, count);
    rows = (count + columns - 1) / columns;
  } else {
    rows = std::min(fitY, count);
    columns = (count + rows - 1) / rows;
  }
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  const std::vector<RectTransform*> kids = LayoutChildren();
  const int n = static_cast<int>(kids.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  GridShape(n, columns, rows);
  const Vector2 size = self->rect().size();
  const Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 a = AnchorFraction(childAlignment);
  const float startX = padding.left + (size.x - padding.horizontal() - required.x) * a.x;
  const float startY = padding.top + (size.y - padding.vertical() - required.y) * (1.0f - a.y);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    PlaceChild(*kids[static_cast<std::size_t>(i)], 0, startX + col * (cellSize.x + spacing.x), cellSize.x);
    PlaceChild(*kids[static_cast<std::size_t>(i)], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

float GridLayoutGroup::PreferredSize(int axis) const {
  const int n = static_cast<int>(LayoutChildren().size());
  int columns = 1, rows = 1;
  if (axis == 0 && constraint == Constraint::Flexible) {
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  } else {
    GridShape(n, columns, rows);
  }
  if (axis == 0) return padding.horizontal() + columns * cellSize.x + (columns - 1) * spacing.x;
  return padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
}

// ---------------------------------------------------------------- size fitter

void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                       : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace engine
