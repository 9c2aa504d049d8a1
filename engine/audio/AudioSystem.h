#pragma once
// Advances every playing source on real time after the components' Update, ends finished clips,
// forwards volume changes and the listener pause to the backend.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  AudioSystem();
  // The current world's, or nullptr without a world.
  static AudioSystem* Get();

  IAudioBackend& backend() { return *backend_; }
  // The window installs its backend at start-up.
  void SetBackend(std::unique_ptr<IAudioBackend> backend);

  bool listenerPaused = false;
  float listenerVolume = 1.0f;
  void SetListenerPause(bool paused);

  std::uint64_t NewVoiceId() { return nextVoice_++; }
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);

  void Update(float deltaTime) override;

 private:
  std::unique_ptr<IAudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::uint64_t nextVoice_ = 1;
};

}  // namespace engine
