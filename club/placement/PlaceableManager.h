#pragma once
// Recreates the placed objects of the save record and removes placed objects (with a full refund).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class PlaceableBase;

class PlaceableManager : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> placeMachineSound;
  std::shared_ptr<engine::AudioClip> removeMachineSound;
  engine::Ref<engine::AudioSource> audioSource;

  static PlaceableManager* Instance();

  void Start() override;

  // Entries whose indices name no catalogue item, or one whose template is missing, are skipped with a
  // warning and stay in the record, so a catalogue that regains the item brings the object back.
  void SpawnSavedObjects();
  void RemoveObject(PlaceableBase* placeable);
  void PlayPlaceObjectSound();
  void PlayRemoveObjectSound();
};
