/*
 * Each frame, turns the summed keyboard and joystick input into a world direction for the
 * character's Move, including a zero one, so that gravity still acts without input.
 */
#include "engine/characters/ThirdPersonUserControl.h"

#include "engine/characters/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace engine {

void ThirdPersonUserControl::Awake() {
  character_ = GetComponent<ThirdPersonCharacter>();
  if (!character_) character_ = gameObject().AddComponent<ThirdPersonCharacter>();
}

void ThirdPersonUserControl::Update() {
  if (!character_ || !character_->IsAlive()) return;
  const float h = Input::GetAxis("Horizontal") + mobileHorizontal_;
  const float v = Input::GetAxis("Vertical") + mobileVertical_;
  Vector3 forward = Vector3::forward(), right = Vector3::right();
  if (Transform* cam = character_->cameraTransform.get()) {
    // Normalising after flattening keeps a camera pitched down by 60 degrees from halving the
    // forward speed.
    forward = Vector3::Scale(cam->forward(), {1, 0, 1}).normalized();
    right = cam->right();
  }
  character_->Move(forward * v + right * h);
}

}  // namespace engine
