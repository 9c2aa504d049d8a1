/*
 * Registers a graphic with the canvas system while it is enabled, and supplies the natural size
 * and alignment fractions that layouts use.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
  const CanvasSystem* s = CanvasSystem::Get();
  return s ? s->CanvasAbove(gameObject()) : nullptr;
}

void Graphic::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->Attach(this);
}

void Graphic::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->Detach(this);
}

void Graphic::SetNativeSize() {
  auto* rt = rectTransform();
  const float w = preferredWidth(), h = preferredHeight();
  if (!rt || w <= 0.0f || h <= 0.0f) return;
  // The anchors are brought together first, so that sizeDelta is the whole size and not an
  // addition to a stretched span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({w, h});
}

Vector2 AnchorFraction(TextAnchor a) {
  // The values run in rows of three from the top: LowerCenter is 7, so x is 0.5 and y is 0.
  const int i = static_cast<int>(a);
  const float x = (i % 3) * 0.5f;
  const float yFromTop = (i / 3) * 0.5f;
  return {x, 1.0f - yFromTop};
}

}  // namespace engine
