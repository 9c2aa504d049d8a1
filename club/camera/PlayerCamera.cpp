/*
 * Turns stored touch input into yaw and clamped pitch, eases the offset, and places the view
 * around the target, moving it closer when a ray from the target hits a wall. The rotation is set
 * before the position, because the offset is measured along the view's own axes. Stored input is
 * added again on each LateUpdate until SetMobileInputs replaces it, so the sender must also send
 * zeros.
 */
#include "club/camera/PlayerCamera.h"

#include <algorithm>

#include "engine/characters/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

void PlayerCamera::Start() {
  horizontal = -90.0f;
  aiming = false;
  thirdPersonCharacter = engine::FindObjectOfType<engine::ThirdPersonCharacter>();
}

void PlayerCamera::SetAiming(bool aiming_) {
  aiming = aiming_;
  if (thirdPersonCharacter) thirdPersonCharacter->aiming = aiming_;
}

void PlayerCamera::SetMobileInputs(float x, float y) {
  touchInputX = x;
  touchInputY = y;
}

void PlayerCamera::LateUpdate() {
  // At the default sensivity of 0.2, a drag of 50 turns the view by 10 degrees.
  horizontal += touchInputX * sensivity;
  vertical += (invertY ? -touchInputY : touchInputY) * sensivity;
  if (vertical > yMinMax.y) vertical = yMinMax.y;
  if (vertical < yMinMax.x) vertical = yMinMax.x;

  offset = engine::Vector3::SmoothDamp(offset, aiming ? aimOffset : freelookOffset, offsetSmoothVelocity,
                                       offsetChangeSmoothness, engine::Time::deltaTime());

  engine::Transform& view = transform();
  view.SetRotation(engine::Quaternion::Euler(vertical, horizontal, 0.0f));
  if (!target) return;
  const engine::Vector3 pivot = target->position();
  view.SetPosition(pivot + view.forward() * offset.z + view.up() * offset.y + view.right() * offset.x);

  // Keep a wall between the player and the camera from hiding the player.
  const engine::Vector3 d = view.position() - pivot;
  const std::uint64_t walls = engine::Physics::ShapesVersion(wallLayer);
  // With the free-look offset settled and a margin of 0.2, the ray is about 3.53 + 0.2 = 3.73
  // long; with no margin it is 3.5.
  const float length = wallMargin > 0.0f ? std::max(-offset.z, d.magnitude()) + wallMargin : -offset.z;
  WallTest& w = wallTest_;
  if (!w.valid || !w.from.Identical(pivot) || !w.towards.Identical(d) || w.length != length || w.mask != wallLayer ||
      w.walls != walls) {
    engine::RaycastHit hit;
    w = {true, pivot, d, length, wallLayer, walls, false, 0.0f};
    if (engine::Physics::Raycast(pivot, d, hit, length, wallLayer)) {
      w.hit = true;
      // Without the floor, a hit at 0.1 with a margin of 0.3 would give -0.2 and put the camera on
      // the opposite side of the pivot.
      w.distance = std::max(hit.distance - wallMargin, 0.0f);
    }
  }
  if (w.hit) view.SetPosition(pivot + d.normalized() * w.distance);
}
