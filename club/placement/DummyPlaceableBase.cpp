/*
 * Makes a preview a trigger-only body and turns its contacts into the one canBePlaced flag held by
 * ObjectPlacement: enter and stay clear it, exit sets it.
 */
#include "club/placement/DummyPlaceableBase.h"

#include "club/placement/ObjectPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Renderer.h"

void DummyPlaceableBase::SetMeshesMaterial(const std::shared_ptr<engine::Material>& material) {
  for (auto& renderer : meshesList)
    if (renderer) renderer->SetAllMaterials(material);
}

void DummyPlaceableBase::Awake() { MakeTriggerOnly(); }

void DummyPlaceableBase::MakeTriggerOnly() {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) collider->isTrigger = true;
}

// What was touched is not examined; a contact reported here refuses the spot.
void DummyPlaceableBase::OnTriggerEnter(engine::Collider& /*other*/) {
  if (auto* placement = ObjectPlacement::Instance()) placement->SetCanBePlaced(false);
}

// Repeats the refusal because leaving one collider sets the flag even while another is still
// touched.
void DummyPlaceableBase::OnTriggerStay(engine::Collider& /*other*/) {
  if (auto* placement = ObjectPlacement::Instance()) placement->SetCanBePlaced(false);
}

void DummyPlaceableBase::OnTriggerExit(engine::Collider& /*other*/) {
  if (auto* placement = ObjectPlacement::Instance()) placement->SetCanBePlaced(true);
}
