/*
 * Walks the chunks of a RIFF/WAVE image in memory, taking the sample layout from the format chunk
 * and the frame count, with samples on request, from the first data chunk. The format has to come
 * first, because the data chunk is checked against it and ends the walk. ReadWav loads a file's
 * bytes and hands them to ParseWav.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
bool Is(const std::uint8_t* p, const char* tag) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}
std::optional<WavInfo> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<WavInfo> ParseWav(const std::uint8_t* data, std::size_t size, bool loadSamples, std::string* error) {
  // The size test comes first, so an empty buffer, whose pointer may be null, is refused before a
  // tag is read.
  if (size < 12 || !Is(data, "RIFF") || !Is(data + 8, "WAVE")) return Fail(error, "not a RIFF/WAVE file");
  WavInfo info;
  bool haveFormat = false;
  std::uint16_t format = 0, blockAlign = 0;
  std::size_t pos = 12;
  // A whole 8-byte chunk header is left on each pass, so the subtraction for `available` cannot
  // wrap.
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    const std::uint64_t chunkSize = Le32(chunk + 4);
    const std::size_t body = pos + 8;
    const std::size_t available = size - body;
    if (Is(chunk, "fmt ")) {
      // The declared size and the bytes really present are tested separately, since a damaged file
      // can have either one too small.
      if (chunkSize < 16 || available < 16) return Fail(error, "format chunk too short");
      format = Le16(data + body);
      info.channels = Le16(data + body + 2);
      info.sampleRate = static_cast<int>(Le32(data + body + 4));
      blockAlign = Le16(data + body + 12);
      info.bitsPerSample = Le16(data + body + 14);
      if (format == kExtensible) {
        if (chunkSize < 40 || available < 40) return Fail(error, "extensible format chunk too short");
        format = Le16(data + body + 24);  // the sub-format's leading code
      }
      haveFormat = true;
    } else if (Is(chunk, "data")) {
      if (!haveFormat) return Fail(error, "data before format");
      if (format != kPcm && format != kFloat) return Fail(error, "compressed WAVE formats are not supported");
      info.isFloat = format == kFloat;
      const int bits = info.bitsPerSample;
      const bool bitsOk = info.isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      if (!bitsOk) return Fail(error, "unsupported sample size");
      if (info.channels < 1 || info.channels > 16) return Fail(error, "unsupported channel count");
      if (info.sampleRate < 1 || info.sampleRate > 768000) return Fail(error, "unsupported sample rate");
      // Stereo 16-bit gives 2 * 16 / 8 = 4. Channels and bits are already in range, so a match
      // also proves blockAlign is not zero for the division below.
      if (blockAlign != info.channels * bits / 8) return Fail(error, "inconsistent block size");
      // A file cut short keeps what it has.
      const std::uint64_t bytes = std::min<std::uint64_t>(chunkSize, available);
      // Only whole frames count: 10 bytes at 4 per frame give 2 frames, and the last 2 bytes are
      // dropped.
      info.frames = bytes / blockAlign;
      if (loadSamples && bits == 16 && !info.isFloat) {
        // Each sample takes 2 bytes and frames were rounded down, so the copy stays inside the
        // bytes present.
        const std::size_t count = static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels);
        info.pcm16.resize(count);
        for (std::size_t i = 0; i < count; ++i) info.pcm16[i] = static_cast<std::int16_t>(Le16(data + body + i * 2));
      }
      return info;
    }
    // Chunks are padded to an even size.
    const std::uint64_t next = static_cast<std::uint64_t>(body) + chunkSize + (chunkSize & 1u);
    // The sum is 64-bit, so a huge chunk size cannot wrap back to an earlier position. A 5-byte
    // chunk with its body at 20 puts the next header at 26.
    if (next > size) break;
    pos = static_cast<std::size_t>(next);
  }
  return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::optional<WavInfo> ReadWav(const std::filesystem::path& file, bool loadSamples, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, "cannot open file");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseWav(bytes.data(), bytes.size(), loadSamples, error);
}

}  // namespace engine
