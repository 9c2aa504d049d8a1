#pragma once
// The engine's audio backend on SDL_mixer: each voice plays on a mixer channel, decoded once per
// clip (WAVE and Ogg Vorbis). A voice that starts part-way into its clip plays from a view of
// the decoded samples at that point (a looping one starts over from the beginning). SDL_mixer
// has no pitch control, so pitch is ignored.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace frontend {

class MixerAudioBackend final : public engine::IAudioBackend {
 public:
  // nullptr, with the reason in `error`, when there is no audio device.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  void Play(const engine::AudioVoice& voice) override;
  void Stop(std::uint64_t voiceId) override;
  void Pause(std::uint64_t voiceId) override;
  void Resume(std::uint64_t voiceId) override;
  void SetVolume(std::uint64_t voiceId, float volume) override;

  int playingVoices() const;

 private:
  MixerAudioBackend() = default;
  struct Voice {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;  // what the channel plays (the clip's, or an offset view of it)
    bool ownsView = false;
  };
  struct Decoded {
    std::weak_ptr<engine::AudioClip> owner;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<engine::AudioClip>& clip);
  // The voice while its channel still plays it; nullptr once SDL_mixer reused or ended it.
  Voice* Live(std::uint64_t voiceId);
  void Release(std::unordered_map<std::uint64_t, Voice>::iterator it);
  void Sweep();

  int frequency_ = 0, channels_ = 0, bytesPerSample_ = 2;
  int mixChannels_ = 32;
  std::map<const engine::AudioClip*, Decoded> decoded_;
  std::unordered_map<std::uint64_t, Voice> voices_;
};

}  // namespace frontend
