#pragma once
// An audio backend that records every call, for tests that check what was played, stopped and how
// loud. Install(world) puts one into the world's audio system and returns it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace gc_test {

class RecordingAudioBackend final : public engine::IAudioBackend {
 public:
  enum class Kind { Play, Stop, Pause, Resume, Volume };
  struct Call {
    Kind kind;
    std::uint64_t voice;
    std::string clip;  // Play only
    float value;       // Play: start time; Volume: the volume
  };

  static RecordingAudioBackend& Install(engine::World& world) {
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *backend;
    world.GetSystem<engine::AudioSystem>().SetBackend(std::move(backend));
    return ref;
  }

  void Play(const engine::AudioVoice& v) override {
    calls.push_back({Kind::Play, v.id, v.clip ? v.clip->name : std::string{}, v.startTime});
  }
  void Stop(std::uint64_t id) override { calls.push_back({Kind::Stop, id, {}, 0.0f}); }
  void Pause(std::uint64_t id) override { calls.push_back({Kind::Pause, id, {}, 0.0f}); }
  void Resume(std::uint64_t id) override { calls.push_back({Kind::Resume, id, {}, 0.0f}); }
  void SetVolume(std::uint64_t id, float volume) override { calls.push_back({Kind::Volume, id, {}, volume}); }

  std::vector<Call> calls;
};

}  // namespace gc_test
