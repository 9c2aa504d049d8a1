#pragma once
// Length of an Ogg Vorbis file without decoding it: the sample rate from the identification
// header and the sample count from the granule position of the last page.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct OggInfo {
  int channels = 0;
  int sampleRate = 0;
  double lengthSeconds = 0.0;
};

std::optional<OggInfo> ReadOggVorbisInfo(const std::filesystem::path& file, std::string* error);

}  // namespace engine
