#pragma once
// Fades and disables a whole UI subtree. Its values multiply (alpha) or combine (interactable,
// blocksRaycasts) with the groups above it, unless ignoreParentGroups starts afresh here.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  // false lets pointer presses pass through to whatever lies below.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void OnEnable() override;
  void OnDisable() override;
};

// The combined effect of the groups on an object and its ancestors.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class GameObject;
GroupState EffectiveGroupState(const GameObject& obj);

}  // namespace engine
