#pragma once
// Drives the ThirdPersonCharacter from the keyboard axes "Horizontal"/"Vertical" plus the on-screen
// joystick's values (SetMobileInputs), relative to the character's camera:
// move = v * (camera forward, flattened, normalised) + h * camera right. Without a camera the world
// axes are used.
#include "engine/core/Component.h"

namespace engine {

class ThirdPersonCharacter;

class ThirdPersonUserControl : public Component {
 public:
  // Added to the keyboard axes every frame until changed.
  void SetMobileInputs(float horizontal, float vertical) {
    mobileHorizontal_ = horizontal;
    mobileVertical_ = vertical;
  }

  ThirdPersonCharacter* character() const { return character_; }

  void Awake() override;
  void Update() override;

 private:
  ThirdPersonCharacter* character_ = nullptr;
  float mobileHorizontal_ = 0.0f;
  float mobileVertical_ = 0.0f;
};

}  // namespace engine
