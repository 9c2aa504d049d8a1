#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
std::uint32_t NextGroup() {
  static std::uint32_t next = 0;
  if (++next == 0) ++next;  // 0 means "no body"
  return next;
}
}  // namespace

Rigidbody::Rigidbody() : group_(NextGroup()) {}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::MovePosition(Vector3 p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(Quaternion q) { transform().SetRotation(q); }

void Rigidbody::OnEnable() { gameObject().world().GetSystem<PhysicsSystem>().OnRigidbodyChanged(); }

void Rigidbody::OnDisable() {
  if (PhysicsSystem* p = gameObject().world().FindSystem<PhysicsSystem>()) p->OnRigidbodyChanged();
}

}  // namespace engine
