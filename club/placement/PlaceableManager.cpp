/*
 * Restores the placed objects from the save record when the scene starts, and later takes single
 * objects out of both the scene and the record. The entry id ties the two sides together:
 * restoring copies it onto the object, and removal uses it to find the entry again. The catalogue
 * in ObjectPlacement must be filled before Start runs, because each entry names its template by a
 * pair of indices.
 */
#include "club/placement/PlaceableManager.h"

#include "club/ClubEvents.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PlaceableBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "kit/SaveData.h"

using PelkoLabs::Tobok::Generic::SaveData;

PlaceableManager* PlaceableManager::Instance() { return engine::SceneInstance<PlaceableManager>::Get(); }

void PlaceableManager::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  SpawnSavedObjects();
  ClubEvents::Show(ClubButton::RemoveObject, false);
}

void PlaceableManager::SpawnSavedObjects() {
  auto* placement = ObjectPlacement::Instance();
  if (!placement || !SaveData::Instance) return;
  // A copy: a restored object may touch the record while it wakes.
  const auto entries = SaveData::Instance->PlaceablesList;
  for (const auto& entry : entries) {
    // FindTemplate decides whether the entry can be rebuilt. The slot lookup further down only
    // chooses the wording of the warning: entry 7 with indices 1/3 and no such slot logs "saved
    // object 7 names no catalogue item (1/3)".
    const auto* item = placement->FindTemplate(entry.categoryIndex, entry.objectIndex);
    if (!item) {
      const auto* slot = placement->CatalogueSlot(entry.categoryIndex, entry.objectIndex);
      const std::string what =
          slot ? "names catalogue item '" + slot->name + "', whose template is missing (" : "names no catalogue item (";
      engine::Debug::LogWarning("PlaceableManager: saved object " + std::to_string(entry.id) + " " + what +
                                std::to_string(entry.categoryIndex) + "/" + std::to_string(entry.objectIndex) +
                                "); skipped and kept in the save file");
      continue;
    }
    engine::GameObject* obj = engine::Instantiate(item->prefab, entry.position, entry.rotation);
    auto* placeable = obj->GetComponent<PlaceableBase>();
    if (!placeable) continue;
    placeable->id = entry.id;
    placeable->remainingLife = entry.remainingLife;
    placeable->OnRestored();
  }
}

void PlaceableManager::RemoveObject(PlaceableBase* placeable) {
  if (!placeable || !SaveData::Instance) return;
  SaveData& save = *SaveData::Instance;
  auto& list = save.PlaceablesList;
  // The entry is erased before AddCoins, which writes the save; the other way round, the file
  // would hold the refund and still list the object.
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->id == placeable->id) {
      // Erasing invalidates the iterator, so the loop has to stop here.
      list.erase(it);
      break;
    }
  }
  SaveData::AddCoins(placeable->price);  // saves the removal with its refund
  engine::Destroy(&placeable->gameObject());
  ClubEvents::Show(ClubButton::RemoveObject, false);
  PlayRemoveObjectSound();
}

void PlaceableManager::PlayPlaceObjectSound() {
  if (audioSource && placeMachineSound) audioSource->PlayOneShot(placeMachineSound);
}

void PlaceableManager::PlayRemoveObjectSound() {
  if (audioSource && removeMachineSound) audioSource->PlayOneShot(removeMachineSound);
}
