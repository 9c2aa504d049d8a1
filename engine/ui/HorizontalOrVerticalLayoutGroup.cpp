/*
 * Places children one after another in a row or a column. SetLayout first maps width and height
 * settings to the directions along and across the line, so one algorithm serves both. It then
 * measures the children, shares out any spare length by flexible weight and places each child on
 * both axes. PreferredSize adds sizes along the line and takes the largest across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/ui/LayoutDetail.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

using namespace layout_detail;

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
  // AnchorFraction counts y upwards while positions here run from the top, so the vertical
  // fraction is turned over.
  const float fracAlong = vertical_ ? 1.0f - a.y : a.x;
  const float fracAcross = vertical_ ? a.x : 1.0f - a.y;

  const std::size_t n = kids.size();
  std::vector<float> sizes(n), slots(n), flex(n);
  // The early return for no children keeps n - 1 from wrapping around, as n is unsigned.
  float total = spacing * static_cast<float>(n - 1);
  float flexTotal = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    sizes[i] = controlAlong ? LayoutUtility::GetPreferredSize(*kids[i], along) : Along(kids[i]->rect().size(), along);
    flex[i] = LayoutUtility::GetFlexibleSize(*kids[i], along);
    // Forced expansion gives a weight of at least 1; a child that asks for 2 keeps its 2.
    if (expandAlong) flex[i] = std::max(flex[i], 1.0f);
    total += sizes[i];
    flexTotal += flex[i];
  }
  const float surplus = innerAlong - total;
  float pos = startAlong;
  if (surplus > 0.0f && flexTotal > 0.0f) {
    for (std::size_t i = 0; i < n; ++i) {
      // Spare length goes by weight: 60 units over weights 1 and 2 add 20 and 40. A child whose
      // size is not controlled keeps it and only its slot grows.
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
    // A child smaller than its slot is aligned inside it; where slot and size are equal the offset
    // is zero.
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
  // Gaps count only along the line, and the check for children avoids wrapping size() - 1.
  if (axis == along && !kids.empty()) result += spacing * static_cast<float>(kids.size() - 1);
  return result + (axis == 0 ? padding.horizontal() : padding.vertical());
}

}  // namespace engine
