#pragma once
// A placement preview (every Dummy* class is one; nothing here is a stand-in for tests): follows the ray's hit point, colours itself by whether it may be placed, and
// reports its overlaps to ObjectPlacement through its trigger contacts.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class DummyPlaceableBase : public engine::Component {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> meshesList;
  engine::Vector3 offsetFromHitPoint;

  virtual void UpdateDummyPlacement(engine::Vector3 hitPoint, engine::Vector3 hitNormal) = 0;
  virtual bool CanBePlaced(engine::Vector3 hitNormal) = 0;

  // Every material slot of every listed renderer shows `material`.
  void SetMeshesMaterial(const std::shared_ptr<engine::Material>& material);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  // A preview never pushes anything: a kinematic body whose colliders are all triggers.
  void MakeTriggerOnly();
};
