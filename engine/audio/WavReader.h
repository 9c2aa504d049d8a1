#pragma once
// Reads the format and length of RIFF/WAVE files (integer PCM of 8, 16, 24 or 32 bits, or 32-bit
// float), and the samples of 16-bit PCM. Files come from the assets, so every size is checked:
// a damaged file gives an error, never a read past its end.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  bool isFloat = false;
  std::uint64_t frames = 0;         // samples per channel
  std::vector<std::int16_t> pcm16;  // interleaved, only when asked for and the file is 16-bit PCM

  double lengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

std::optional<WavInfo> ParseWav(const std::uint8_t* data, std::size_t size, bool loadSamples, std::string* error);
std::optional<WavInfo> ReadWav(const std::filesystem::path& file, bool loadSamples, std::string* error);

}  // namespace engine
