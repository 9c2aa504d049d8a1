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

// Known to the running world's physics from the moment it is made, before it wakes: a collider
// enabled first still finds it, as a walk over the components would.
Rigidbody::Rigidbody() : group_(NextGroup()) {
  if (World* world = World::CurrentOrNull()) world->GetSystem<PhysicsSystem>().AddBody(*this);
}

Rigidbody::~Rigidbody() {
  if (system_) system_->RemoveBody(*this);
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::MovePosition(Vector3 p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(Quaternion q) { transform().SetRotation(q); }

void Rigidbody::OnEnable() {
  PhysicsSystem& physics = gameObject().world().GetSystem<PhysicsSystem>();
  if (system_ != &physics) {  // made while no world, or another one, was running
    if (system_) system_->RemoveBody(*this);
    physics.AddBody(*this);
  }
  physics.OnRigidbodyChanged();
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* p = gameObject().world().FindSystem<PhysicsSystem>()) p->OnRigidbodyChanged();
}

}  // namespace engine
