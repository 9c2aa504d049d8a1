/*
 * Works out channels, sample rate and length by loading the whole file and reading fixed offsets
 * in its first page, then searching backwards for the last usable granule position. No audio is
 * decoded.
 */
#include "engine/audio/OggReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

std::optional<OggInfo> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

std::uint64_t Le64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

std::optional<OggInfo> ReadOggVorbisInfo(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, "cannot open file");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // First page: 27-byte header, segment table, then the identification packet.
  if (bytes.size() < 28 || std::memcmp(bytes.data(), "OggS", 4) != 0) return Fail(error, "not an Ogg file");
  const std::size_t segments = bytes[26];
  // The segment table holds one byte per segment: with 1 segment the packet starts at byte 28, and
  // the file must have at least 44 bytes for the fields read below.
  const std::size_t packet = 27 + segments;
  if (bytes.size() < packet + 16 || bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0)
    return Fail(error, "not an Ogg Vorbis file");
  OggInfo info;
  info.channels = bytes[packet + 11];
  info.sampleRate = static_cast<int>(bytes[packet + 12] | (bytes[packet + 13] << 8) | (bytes[packet + 14] << 16) |
                                     (static_cast<std::uint32_t>(bytes[packet + 15]) << 24));
  // A rate with its top bit set turns negative in the cast and is refused here, as is the zero
  // that would break the division below.
  if (info.sampleRate <= 0 || info.channels <= 0) return Fail(error, "bad Vorbis header");
  // The last page carries the total number of samples per channel.
  for (std::size_t i = bytes.size() - 27 + 1; i-- > 0;) {
    if (std::memcmp(&bytes[i], "OggS", 4) != 0) continue;
    // The search starts 27 bytes before the end, so a full page header fits after a match.
    const std::uint64_t granule = Le64(&bytes[i + 6]);
    if (granule == ~0ULL) continue;  // a page on which no packet ends
    // 96000 samples at 48000 Hz give 2.0 seconds.
    info.lengthSeconds = static_cast<double>(granule) / info.sampleRate;
    return info;
  }
  return Fail(error, "no complete Ogg page");
}

}  // namespace engine
