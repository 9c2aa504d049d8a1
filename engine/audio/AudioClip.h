#pragma once
// A sound asset. Clips are shared: loading the same path twice gives the same clip. The window's
// audio backend plays the file; the engine needs only the length to know when playback ends.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  std::string name;
  std::filesystem::path file;  // empty for clips made in code
  float length = 0.0f;         // seconds; 0 when unknown
  int frequency = 0;
  int channels = 0;
  std::uint64_t samples = 0;  // per channel

  // "Sounds/Click" finds <assets>/Resources/Sounds/Click.wav (or .ogg); a path with its extension
  // under the assets folder works too. nullptr, with a warning, when absent or unreadable.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
  // A clip of silence of a given length (tests, procedural sounds).
  static std::shared_ptr<AudioClip> Create(std::string name, std::uint64_t samples, int channels, int frequency);

  // The interleaved 16-bit samples of a 16-bit PCM WAVE clip; empty otherwise.
  std::vector<std::int16_t> LoadPcm16() const;
};

}  // namespace engine
