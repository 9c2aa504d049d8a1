/*
 * Finds the input widgets and their receivers once in Start, then passes current values on every
 * frame, skipping whatever was not found.
 */
#include "club/camera/MobileInputs.h"

#include "club/camera/FixedTouchField.h"
#include "club/camera/PlayerCamera.h"
#include "engine/characters/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"

void MobileInputs::Start() {
  userControl = GetComponent<engine::ThirdPersonUserControl>();
  playerCamera = engine::FindObjectOfType<PlayerCamera>();
  touchField = engine::FindObjectOfType<FixedTouchField>();
  if (engine::GameObject* stick = engine::GameObject::Find(kJoystickName))
    joystick = stick->GetComponent<engine::Joystick>();
}

void MobileInputs::Update() {
  // A missing joystick still sends zeros to the character.
  horizontal = joystick ? joystick->Horizontal() : 0.0f;
  vertical = joystick ? joystick->Vertical() : 0.0f;
  if (userControl) userControl->SetMobileInputs(horizontal, vertical);
  // TouchDist is a distance per frame, not a speed, so it is not scaled by frame time.
  if (playerCamera && touchField) playerCamera->SetMobileInputs(touchField->TouchDist.x, touchField->TouchDist.y);
}
