/*
 * Moves the door between its recorded closed position and that position plus slideAmount, playing
 * the matching sound if there is an audio source.
 */
#include "club/building/SlidingDoor.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void SlidingDoor::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  // Open and Close both build on this value, so Start must run before either.
  closedPosition = transform().localPosition();
}

void SlidingDoor::Open() { Slide(closedPosition + slideAmount, doorOpenSound); }
void SlidingDoor::Close() { Slide(closedPosition, doorCloseSound); }

void SlidingDoor::Slide(engine::Vector3 to, const std::shared_ptr<engine::AudioClip>& sound) {
  engine::Tween::LocalMove(transform(), to, slideDuration);
  if (audioSource) {
    audioSource->clip = sound;
    audioSource->Play();
  }
}
