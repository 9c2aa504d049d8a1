#pragma once
// A walker: steers its NavMeshAgent towards `target` every frame and reports arrival.
// Needs a NavMeshAgent; Awake adds one when missing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshAgent;
class Transform;

class AICharacterControl : public Component {
 public:
  Ref<Transform> target;

  void SetTarget(Transform* t) { target = t; }
  // Straight-line distance to the target at most the agent's stopping distance (plus offset); false
  // without a target.
  bool ReachedTarget() const { return ReachedTarget(0.0f); }
  bool ReachedTarget(float offset) const;

  NavMeshAgent* agent() const { return agent_; }

  void Awake() override;
  void Update() override;

  // The destination is planned again once the target has moved this far from it.
  static constexpr float kReplanDistance = 0.05f;

 private:
  NavMeshAgent* agent_ = nullptr;
  Ref<Transform> planned_;
  Vector3 plannedAt_;
};

}  // namespace engine
