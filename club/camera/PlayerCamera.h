#pragma once
#include <cstdint>
// Third-person camera: orbits the player by the touch drag, eases between a free-look offset and an
// aiming offset (used while placing objects) and pulls in front of walls.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class ThirdPersonCharacter;
}

class PlayerCamera : public engine::Component {
 public:
  float touchInputX = 0.0f;
  float touchInputY = 0.0f;
  engine::Ref<engine::Transform> target;
  int wallLayer = 0;
  bool invertY = false;
  engine::Vector2 yMinMax{-30.0f, 60.0f};  // pitch limits, degrees: x minimum, y maximum
  float sensivity = 0.2f;
  engine::Vector3 freelookOffset{0.4f, 0.2f, -3.5f};
  engine::Vector3 aimOffset{0.5f, 0.4f, -1.6f};
  float offsetChangeSmoothness = 0.25f;
  // Room kept between the camera and a wall it is pulled in front of, so that its near plane
  // does not cut into the wall; the ray then reaches the camera's whole distance and this beyond.
  // 0 places the camera at the hit point itself.
  float wallMargin = 0.0f;
  engine::Vector3 offsetSmoothVelocity;
  engine::Vector3 offset;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  bool aiming = false;
  engine::Ref<engine::ThirdPersonCharacter> thirdPersonCharacter;

  void Start() override;
  void LateUpdate() override;

  void SetAiming(bool aiming);
  void SetMobileInputs(float touchInputX, float touchInputY);

 private:
  // The last wall test: the same ray among the same walls gives the same answer.
  struct WallTest {
    bool valid = false;
    engine::Vector3 from, towards;
    float length = 0.0f;
    int mask = 0;
    std::uint64_t walls = 0;
    bool hit = false;
    float distance = 0.0f;
  } wallTest_;
};
