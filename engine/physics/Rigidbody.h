#pragma once
// Marks an object as a moving body. There is no dynamics: every body moves only where its transform
// is put (a non-kinematic body behaves as a kinematic one). What a body changes is which contacts
// count: trigger contacts need a body on at least one side, and the colliders of an object and its
// children that share one body form a single compound that never touches itself.
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsSystem;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;

  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body (its transform) at once.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  std::uint32_t group() const { return group_; }

 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  std::uint32_t group_;
  PhysicsSystem* system_ = nullptr;  // the physics that knows of it (see PhysicsSystem::FindBody)
  std::size_t index_ = 0;            // in that system's body list
};

}  // namespace engine
