/*
 * Limits the fill amount to 0 to 1, sets and clears an object's rectangle mask as the component is
 * enabled and disabled, and takes an image's natural size from its sprite, or 0 without one.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void RectMask2D::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->SetMask(gameObject(), this);
}

void RectMask2D::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->SetMask(gameObject(), nullptr);
}

float Image::preferredWidth() const { return sprite ? sprite->rect.width : 0.0f; }

float Image::preferredHeight() const { return sprite ? sprite->rect.height : 0.0f; }

}  // namespace engine
