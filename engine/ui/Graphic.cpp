#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::SetNativeSize() {
  auto* rt = rectTransform();
  const float w = preferredWidth(), h = preferredHeight();
  if (!rt || w <= 0.0f || h <= 0.0f) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({w, h});
}

Vector2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  const float x = (i % 3) * 0.5f;
  const float yFromTop = (i / 3) * 0.5f;
  return {x, 1.0f - yFromTop};
}

GroupState EffectiveGroupState(const GameObject& obj) {
  GroupState s;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine
