/*
 * Carries an item from the selection panel to a paid and saved object. SelectObject checks the
 * catalogue and the balance and sets dummyObject; while that is set, Update casts the camera ray,
 * lets the preview pose itself at the hit and shows the place button only where the spot is
 * accepted. PlaceObject repeats the checks, builds the object at the preview's pose, records it
 * and leaves through ExitObjectPlacement, the same way out as the exit button. The previews write
 * canBePlaced from their trigger contacts.
 */
#include "club/placement/ObjectPlacement.h"

#include <limits>

#include "club/ClubEvents.h"
#include "club/ClubWidgets.h"
#include "club/camera/PlayerCamera.h"
#include "club/placement/DummyPlaceableBase.h"
#include "club/placement/PlaceableBase.h"
#include "club/placement/PlaceableManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "kit/SaveData.h"

using PelkoLabs::Tobok::Generic::PlaceableObjectData;
using PelkoLabs::Tobok::Generic::SaveData;

namespace {
constexpr float kRefusedNoticeSeconds = 3.0f;
}  // namespace

ObjectPlacement* ObjectPlacement::Instance() { return engine::SceneInstance<ObjectPlacement>::Get(); }

void ObjectPlacement::Start() {
  playerCameraScript = engine::FindObjectOfType<PlayerCamera>();
  camera = engine::Camera::main();
  dummyObject = nullptr;
  DisableAllDummyObjects();
  ClubEvents::Bind(ClubButton::ObjectPlacementMode, ClubWidgets::Call(this, &ObjectPlacement::EnterObjectSelection));
  ClubEvents::Show(ClubButton::ObjectPlacementMode, false);  // shown while the player is inside
  ClubEvents::Bind(ClubButton::CancelSelection, ClubWidgets::Call(this, &ObjectPlacement::ExitObjectSelection));
  ClubEvents::Show(ClubPanel::ObjectSelection, false);
  ClubEvents::Bind(ClubButton::ExitObjectPlacementMode, ClubWidgets::Call(this, &ObjectPlacement::ExitObjectPlacement));
  ClubEvents::Show(ClubButton::ExitObjectPlacementMode, false);
  ClubEvents::Bind(ClubButton::PlaceObject, ClubWidgets::Call(this, &ObjectPlacement::PlaceObject));
  ClubEvents::Show(ClubButton::PlaceObject, false);
}

void ObjectPlacement::Update() {
  if (dummyObject) TryPlacingObject();
}

void ObjectPlacement::SetAiming(bool aiming) {
  if (playerCameraScript) playerCameraScript->SetAiming(aiming);
}

void ObjectPlacement::EnterObjectSelection() {
  ClubEvents::Show(ClubPanel::ObjectSelection, true);
  ClubEvents::Show(ClubButton::ObjectPlacementMode, false);
  // Aiming stays on from here through the placement itself, since SelectObject does not touch it;
  // ExitObjectSelection turns it off.
  SetAiming(true);
}

void ObjectPlacement::ExitObjectSelection() {
  ClubEvents::Show(ClubPanel::ObjectSelection, false);
  ClubEvents::Show(ClubButton::ObjectPlacementMode, true);
  dummyObject = nullptr;
  SetAiming(false);
}

// Both indices are tested before the casts, as a negative one would become a huge unsigned value.
// With two categories, category 2 already gives null.
const ObjectPlacement::PlaceableTemplate* ObjectPlacement::CatalogueSlot(int categoryIndex, int objectIndex) const {
  if (categoryIndex < 0 || categoryIndex >= static_cast<int>(placeablesList.size())) return nullptr;
  const auto& items = placeablesList[static_cast<std::size_t>(categoryIndex)].objectsList;
  if (objectIndex < 0 || objectIndex >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(objectIndex)];
}

// CatalogueSlot also returns slots whose template is missing; refusing them here keeps such an
// item from being selected or placed.
const ObjectPlacement::PlaceableTemplate* ObjectPlacement::FindTemplate(int categoryIndex, int objectIndex) const {
  const PlaceableTemplate* slot = CatalogueSlot(categoryIndex, objectIndex);
  return slot && slot->available ? slot : nullptr;
}

// Takes no money: the price is only compared here and is paid in PlaceObject. A balance equal to
// the price is enough.
void ObjectPlacement::SelectObject(int categoryIndex, int objectIndex) {
  const PlaceableTemplate* item = FindTemplate(categoryIndex, objectIndex);
  if (!item || !SaveData::Instance) return;
  if (SaveData::Instance->Coins < item->price) {
    ClubEvents::Show(ClubPanel::NotEnoughMoney, true);
    return;
  }
  DummyPlaceableBase* preview = nullptr;
  // Only the upper bounds need a test, because FindTemplate has already refused negative indices.
  if (categoryIndex < static_cast<int>(dummyPlaceablesList.size())) {
    const auto& previews = dummyPlaceablesList[static_cast<std::size_t>(categoryIndex)].objectsList;
    if (objectIndex < static_cast<int>(previews.size()))
      preview = previews[static_cast<std::size_t>(objectIndex)].get();
  }
  if (!preview) {
    engine::Debug::LogWarning("ObjectPlacement: catalogue item " + std::to_string(categoryIndex) + "/" +
                              std::to_string(objectIndex) + " has no preview");
    return;
  }
  // Nothing has changed before this point, so a refused choice leaves the selection panel as it
  // was. The indices are kept because PlaceObject looks the item up again and writes them into the
  // saved entry.
  selectedCategoryIndex = categoryIndex;
  selectedObjectIndex = objectIndex;
  dummyObject = preview;
  ClubEvents::Show(ClubButton::ExitObjectPlacementMode, true);
  ClubEvents::Show(ClubPanel::ObjectSelection, false);
  ClubEvents::Show(ClubButton::ObjectPlacementMode, false);
  ClubEvents::Show(ClubButton::PlaceObject, true);
}

bool ObjectPlacement::RaycastCheck() {
  // Tries again when Start found no main camera or the one it found is gone.
  if (!camera) camera = engine::Camera::main();
  if (!camera) return false;
  engine::RaycastHit hit;
  const engine::Transform& view = camera->transform();
  // The ray also hits triggers, and a preview's colliders are all triggers, so previews must stay
  // off detectableLayers or the ray could land on the preview itself.
  if (!engine::Physics::Raycast(view.position(), view.forward(), hit, static_cast<float>(raycastRange),
                                detectableLayers, engine::QueryTriggerInteraction::Collide))
    return false;
  hitPoint = hit.point;
  hitNormal = hit.normal;
  return true;
}

// The overlap flag and the preview's own surface rule (a machine on level ground, a wall object on a
// wall) must both agree.
bool ObjectPlacement::PreviewPlaceable() const {
  return dummyObject && canBePlaced && dummyObject->CanBePlaced(hitNormal);
}

void ObjectPlacement::TryPlacingObject() {
  if (!RaycastCheck()) {
    // On a miss the preview keeps its last pose and only the button goes.
    ClubEvents::Show(ClubButton::PlaceObject, false);
    return;
  }
  DummyPlaceableBase* preview = dummyObject.get();
  // Activated before it is posed: enabling resets the overlap flag and a machine's angle, so the
  // pose and the test below start from fresh values.
  preview->gameObject().SetActive(true);
  preview->UpdateDummyPlacement(hitPoint, hitNormal);
  const bool placeable = PreviewPlaceable();
  preview->SetMeshesMaterial(placeable ? canPlaceMaterial : canNotPlaceMaterial);
  ClubEvents::Show(ClubButton::PlaceObject, placeable);
}

void ObjectPlacement::PlaceObject() {
  const PlaceableTemplate* item = FindTemplate(selectedCategoryIndex, selectedObjectIndex);
  if (!dummyObject || !item || !SaveData::Instance) return;
  SaveData& save = *SaveData::Instance;
  // The balance may have changed since the item was chosen (a repair, for one): never go below zero.
  if (save.Coins < item->price) {
    ClubEvents::Show(ClubPanel::NotEnoughMoney, true);
    return;
  }
  // Judged by the hit normal and overlap flag of the latest update, the same values that coloured
  // the preview.
  if (!PreviewPlaceable()) return;
  // Ids must stay unique (a removal finds its entry by id): the last one is never handed out, so the
  // next id can never wrap onto ids in use.
  if (save.LastObjectId == std::numeric_limits<int>::max()) {
    engine::Debug::LogError("ObjectPlacement: every object id is used (LastObjectId " +
                            std::to_string(save.LastObjectId) + "); nothing placed");
    ClubEvents::Notify("No more objects can be placed in this club", kRefusedNoticeSeconds, engine::Color::red());
    return;
  }

  const engine::Transform& pose = dummyObject->transform();
  const engine::Vector3 position = pose.position();
  const engine::Quaternion rotation = pose.rotation();
  engine::GameObject* obj = engine::Instantiate(item->prefab, position, rotation);
  auto* placeable = obj->GetComponent<PlaceableBase>();
  // Checked before the record or the coins are touched, so a template that fails here costs the
  // player nothing.
  if (!placeable) {
    engine::Debug::LogError("ObjectPlacement: template '" + item->prefab.name + "' has no PlaceableBase");
    engine::DestroyImmediate(obj);
    return;
  }
  placeable->remainingLife = placeable->life;
  // Object and entry share the id: with LastObjectId at 7 both get 7 and the next object gets 8.
  placeable->id = save.LastObjectId;
  save.PlaceablesList.emplace_back(save.LastObjectId, selectedCategoryIndex, selectedObjectIndex, placeable->life,
                                   position, rotation);
  // Must come before the save below, or a reloaded game would hand out the same id twice.
  ++save.LastObjectId;
  SaveData::RemoveCoins(placeable->price);  // saves the new entry with its price

  if (auto* manager = PlaceableManager::Instance()) manager->PlayPlaceObjectSound();
  placeable->OnPlaced();
  ClubEvents::OnObjectPlaced.get().Invoke(placeable);
  ExitObjectPlacement();
}

// The preview is hidden before ExitObjectSelection runs, because that method clears dummyObject
// without deactivating it and the preview would stay in the scene. Deactivating a machine preview
// also withdraws its rotation buttons.
void ObjectPlacement::ExitObjectPlacement() {
  ClubEvents::Show(ClubButton::ExitObjectPlacementMode, false);
  ClubEvents::Show(ClubButton::PlaceObject, false);
  if (dummyObject) {
    dummyObject->gameObject().SetActive(false);
    dummyObject = nullptr;
  }
  ExitObjectSelection();
}

void ObjectPlacement::DisableAllDummyObjects() {
  for (auto& category : dummyPlaceablesList)
    for (auto& preview : category.objectsList)
      if (preview) preview->gameObject().SetActive(false);
}
