/*
 * Lists enabled canvas groups on their object's node and folds the groups from an object upwards
 * into one state. A disabled group has left its node and so has no effect.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

void CanvasGroup::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->Attach(this);
}

void CanvasGroup::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->Detach(this);
}

GroupState EffectiveGroupState(const GameObject& obj) {
  GroupState s;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    const UiNode* node = UiNodeOf(t->gameObject());
    if (!node) continue;
    bool stop = false;
    for (const CanvasGroup* g : node->groups) {
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the inner loop, so groups sharing an object with an ignoring one still apply.
    if (stop) break;
  }
  return s;
}

}  // namespace engine
