#pragma once
// An opened video file as the player sees it, and the backend that opens one. The window opens
// files that decode frames; headless runs open files that only tell their size and length, so the
// player keeps the same clock and raises the same notifications without decoding anything.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct VideoInfo {
  int width = 0;
  int height = 0;
  double length = 0.0;     // seconds
  double frameRate = 0.0;  // frames a second
  std::uint64_t frameCount = 0;
};

class IVideoStream {
 public:
  virtual ~IVideoStream() = default;
  virtual const VideoInfo& info() const = 0;
  // Whether FrameAt ever produces pixels (false headless).
  virtual bool decodesFrames() const = 0;
  // Decodes up to the frame due at `seconds` and, when that frame is new, writes it as RGBA8
  // (rows top first) into `rgba` at `width` x `height` and returns true. Frames passed over are
  // decoded but not converted. False when no new frame is due, past the last frame, or after a
  // failure (see error()).
  virtual bool FrameAt(double seconds, std::vector<std::uint8_t>& rgba, int width, int height) = 0;
  // Back to the first frame, for looping and replays; false (with error()) when that fails.
  virtual bool Rewind() = 0;
  // Why decoding stopped early; empty while it has not.
  virtual const std::string& error() const = 0;
};

class IVideoBackend {
 public:
  virtual ~IVideoBackend() = default;
  // The file has passed the player's checks; null with `error` set when it is not a playable video.
  virtual std::unique_ptr<IVideoStream> Open(const std::filesystem::path& file, std::string& error) = 0;
};

// The libav backend: with `decodeFrames` it decodes on up to `threads` threads of its own; without,
// it reads only what it needs to know the size and length (the container header, and the first
// frame where the header lacks the size).
std::unique_ptr<IVideoBackend> MakeLibavVideoBackend(bool decodeFrames, int threads = 1);

}  // namespace engine
