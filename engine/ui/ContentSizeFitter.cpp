/*
 * Resizes an object's own rectangle, axis by axis, to the minimum or preferred size that
 * LayoutUtility reports, and keeps itself in the CanvasSystem registry while enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->SetFitter(gameObject(), this);
}
void ContentSizeFitter::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->SetFitter(gameObject(), nullptr);
}

void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  const FitMode modes[2] = {horizontalFit, verticalFit};
  // Horizontal goes first, so the new width is already set when the vertical size is asked for. An
  // Unconstrained axis keeps its size.
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                       : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace engine
