#pragma once
// Plays clips. Playback runs on real time, as sound does (the game's time scale does not slow
// it), and pauses with AudioListener::pause unless ignoreListenerPause. A non-looping clip stops
// at its end. One-shots play on top of the clip without interrupting it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  // Code-built scenes play explicitly, so this is off unless asked for.
  bool playOnAwake = false;
  bool ignoreListenerPause = false;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  // The clip or a one-shot is sounding (paused sources are not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds);
  // Final linear volume: own volume, mixer groups and listener volume.
  float EffectiveVolume() const;
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    std::uint64_t voice;
    std::shared_ptr<AudioClip> clip;
    float time;
    float volumeScale;
    float sentVolume;
  };
  void Advance(float dt, bool listenerPaused);
  void SyncVolumes();
  void StopOneShots();

  bool playing_ = false;  // the clip (not one-shots) is playing or paused
  bool paused_ = false;
  float time_ = 0.0f;
  std::uint64_t voice_ = 0;
  float sentVolume_ = -1.0f;
  std::vector<OneShot> oneShots_;
};

// Marks where the player hears from; its statics pause and scale all sound.
class AudioListener : public Component {
 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
