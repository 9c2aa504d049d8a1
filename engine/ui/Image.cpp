#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

float Image::preferredWidth() const { return sprite ? sprite->rect.width : 0.0f; }

float Image::preferredHeight() const { return sprite ? sprite->rect.height : 0.0f; }

}  // namespace engine
