/*
 * Registers a layout group with the canvas system while it is enabled, and picks the children that
 * the group kinds place and measure.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutDetail.h"

namespace engine {

using namespace layout_detail;

void LayoutGroup::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->SetLayout(gameObject(), this);
}
void LayoutGroup::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->SetLayout(gameObject(), nullptr);
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

// Keeps the order of the transform's children. Plain transforms, inactive objects and children
// whose element sets ignoreLayout are left out, so they take up no space.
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

}  // namespace engine
