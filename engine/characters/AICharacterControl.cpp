#include "engine/characters/AICharacterControl.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

void AICharacterControl::Awake() {
  agent_ = GetComponent<NavMeshAgent>();
  if (!agent_) agent_ = gameObject().AddComponent<NavMeshAgent>();
}

void AICharacterControl::Update() {
  Transform* t = target.get();
  if (!t || !agent_ || !agent_->IsAlive()) return;
  const Vector3 p = t->position();
  // Setting the same destination every frame would plan a path every frame; only a new or moved
  // target (or a lost path) needs one.
  if (planned_.get() == t && agent_->hasPath() && (p - plannedAt_).sqrMagnitude() < kReplanDistance * kReplanDistance)
    return;
  if (agent_->SetDestination(p)) {
    planned_ = t;
    plannedAt_ = p;
  } else {
    planned_ = nullptr;
  }
}

bool AICharacterControl::ReachedTarget(float offset) const {
  const Transform* t = target.get();
  if (!t || !agent_) return false;
  return Vector3::Distance(transform().position(), t->position()) <= agent_->stoppingDistance + offset;
}

}  // namespace engine
