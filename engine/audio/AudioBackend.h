#pragma once
// Where sound actually comes out. The engine keeps the playback state (what plays, where, how
// loud) and tells the backend about every change; the window installs one on SDL_mixer, headless
// runs keep the null backend, which does nothing (tests install a recorder of their own).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound being played: a source's clip or one of its one-shots.
struct AudioVoice {
  std::uint64_t id = 0;
  std::shared_ptr<AudioClip> clip;
  float startTime = 0.0f;  // seconds into the clip
  float volume = 1.0f;     // final linear volume (source, mixer groups, listener)
  float pitch = 1.0f;
  bool loop = false;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void Play(const AudioVoice& voice) = 0;
  virtual void Stop(std::uint64_t voiceId) = 0;
  virtual void Pause(std::uint64_t voiceId) = 0;
  virtual void Resume(std::uint64_t voiceId) = 0;
  virtual void SetVolume(std::uint64_t voiceId, float volume) = 0;
};

class NullAudioBackend final : public IAudioBackend {
 public:
  void Play(const AudioVoice&) override {}
  void Stop(std::uint64_t) override {}
  void Pause(std::uint64_t) override {}
  void Resume(std::uint64_t) override {}
  void SetVolume(std::uint64_t, float) override {}
};

}  // namespace engine
