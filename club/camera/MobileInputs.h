#pragma once
// Routes the on-screen joystick to the player character and the touch field's drag to the camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Joystick;
class ThirdPersonUserControl;
}  // namespace engine

class FixedTouchField;
class PlayerCamera;

class MobileInputs : public engine::Component {
 public:
  float horizontal = 0.0f;
  float vertical = 0.0f;
  engine::Ref<engine::ThirdPersonUserControl> userControl;
  engine::Ref<PlayerCamera> playerCamera;
  engine::Ref<FixedTouchField> touchField;
  engine::Ref<engine::Joystick> joystick;

  static constexpr const char* kJoystickName = "Joystick";

  void Start() override;
  void Update() override;
};
