/*
 * Hands the element to the canvas system's record for its object while enabled, and clears it on
 * disable.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/CanvasSystem.h"

namespace engine {

void LayoutElement::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->SetElement(gameObject(), this);
}
void LayoutElement::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->SetElement(gameObject(), nullptr);
}

}  // namespace engine
