#pragma once
// Walks the player's figure: the animator's "Forward" follows how fast the character moves over
// the ground, as a share of its top speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace content::level {

class CharacterWalkAnimation : public engine::Component {
 public:
  float topSpeed = 3.5f;  // m/s

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Animator> animator_;
  engine::Vector3 last_;
  float shown_ = -1.0f;
};

}  // namespace content::level
