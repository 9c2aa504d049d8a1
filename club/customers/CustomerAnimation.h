#pragma once
// Drives a customer's walking animation from its navigation agent: the animator's "Forward" is the
// agent's speed as a share of its top speed.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

class CustomerAnimation : public engine::Component {
 public:
  static constexpr const char* kForwardParameter = "Forward";
  static constexpr int kForwardId = engine::Animator::StringToHash(kForwardParameter);

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::NavMeshAgent> agent_;
  float shown_ = -1.0f;
};
