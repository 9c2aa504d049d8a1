#pragma once
// Plays a local video file into a texture that UI raw images and renderer materials show. The
// file is outside input (a downloaded creative): before it is opened it must be a regular file of
// at most `maxFileBytes` inside `allowedFolder` (when one is set, symbolic links resolved).
//
// Preparing opens the file on the next frame and then raises prepareCompleted, or errorReceived
// when the file cannot be opened or decoded; a failure is never fatal. Playback runs on real time
// (the game's time scale does not slow it). At the end of the video loopPointReached is raised;
// a looping player goes on from the start, any other stops there with its last frame still on
// show. Headless nothing is decoded, but the clock and the notifications run just the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/rendering/Texture.h"
#include "engine/video/VideoStream.h"

namespace engine {

class VideoSystem;

class VideoPlayer : public Component {
 public:
  std::string url;  // path of a local file
  // Where frames go. Made at the video's size when preparing finds none; one of a set size gets
  // the frames scaled to it.
  std::shared_ptr<Texture> targetTexture;
  bool isLooping = false;
  bool playOnAwake = false;
  std::filesystem::path allowedFolder;  // empty: anywhere
  std::size_t maxFileBytes = std::size_t{64} << 20;

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, std::string> errorReceived;

  // Opens url afresh (from its start), also when it is open already.
  void Prepare();
  // Prepares first when needed (also when url has changed); after the end it starts over.
  void Play();
  void Pause();
  // Back to the start, file closed; the texture keeps its last frame.
  void Stop();

  bool isPrepared() const { return stream_ != nullptr; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return stream_ && !playing_; }
  // Seconds into the video.
  double time() const { return time_; }
  // Seconds; 0 until prepared.
  double length() const;
  // Index of the frame at time(); -1 until prepared.
  std::int64_t frame() const;
  std::uint64_t frameCount() const;
  double frameRate() const;
  int width() const;
  int height() const;
  // Why the last preparation or decoding failed; empty when it has not.
  const std::string& lastError() const { return lastError_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class VideoSystem;
  // One frame: opens a pending preparation, advances the clock, decodes, raises notifications.
  void Advance(double dt);
  void OpenPending();
  void ShowFrame();
  void Fail(const std::string& why);
  bool CheckFile(std::filesystem::path& resolved, std::string& why) const;

  std::unique_ptr<IVideoStream> stream_;
  std::string openedUrl_;
  std::string lastError_;
  double time_ = 0.0;
  bool preparing_ = false;
  bool playWhenPrepared_ = false;
  bool playing_ = false;
  bool atEnd_ = false;
  bool decodeFailed_ = false;
};

}  // namespace engine
