#pragma once
// A door that slides by a fixed offset from where the scene put it. Slides are never stopped: the one
// started last decides where the door ends.
#include <memory>

#include "club/building/DoorBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SlidingDoor : public DoorBase {
 public:
  std::shared_ptr<engine::AudioClip> doorOpenSound;
  std::shared_ptr<engine::AudioClip> doorCloseSound;
  engine::Vector3 slideAmount{0, 0, 2};
  float slideDuration = 0.8f;
  // Recorded on the first frame. Local to the parent, the frame the slides move in, so a door under a
  // moved or rotated building still slides along the building.
  engine::Vector3 closedPosition;
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  void Open() override;
  void Close() override;

 private:
  void Slide(engine::Vector3 to, const std::shared_ptr<engine::AudioClip>& sound);
};
