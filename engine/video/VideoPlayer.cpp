/*
 * Runs a video as a small state machine that VideoSystem drives by calling Advance once per update
 * while the player is registered. Prepare only resets the state and marks the url as pending; the
 * next Advance checks and opens the file, shows its first frame and, if Play asked for it, starts
 * the clock. From then on Advance adds real time to time_ and ShowFrame asks the stream for the
 * picture due at that time. Failures on the way go through Fail, which records, logs and raises
 * them.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/video/VideoSystem.h"

namespace engine {
namespace {

constexpr int kMaxTargetSide = 4096;

// Compares whole path components, so /data/ads2 is not inside /data/ads, while a folder counts as
// inside itself. Both paths must be canonical already, since ".." is not resolved here.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  auto f = file.begin();
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (d->empty()) continue;  // a trailing separator
    if (f == file.end() || *f != *d) return false;
  }
  return true;
}

}  // namespace

double VideoPlayer::length() const { return stream_ ? stream_->info().length : 0.0; }
std::uint64_t VideoPlayer::frameCount() const { return stream_ ? stream_->info().frameCount : 0; }
double VideoPlayer::frameRate() const { return stream_ ? stream_->info().frameRate : 0.0; }
int VideoPlayer::width() const { return stream_ ? stream_->info().width : 0; }
int VideoPlayer::height() const { return stream_ ? stream_->info().height : 0; }

std::int64_t VideoPlayer::frame() const {
  if (!stream_) return -1;
  const auto last = static_cast<std::int64_t>(frameCount()) - 1;
  // The small addition absorbs rounding: 0.29 s at 100 frames a second multiplies to just under 29
  // and would otherwise floor to 28.
  const auto f = static_cast<std::int64_t>(std::floor(time_ * frameRate() + 1e-6));
  // At the end time_ equals the length, so 10 s at 30 frames a second gives 300, held to the last
  // index 299. With a frame count of 0 nothing is clamped.
  return last >= 0 && f > last ? last : f;
}

void VideoPlayer::Awake() {
  if (playOnAwake && !url.empty()) Play();
}

void VideoPlayer::OnEnable() {
  if (VideoSystem* v = VideoSystem::Get()) v->Register(this);
}

void VideoPlayer::OnDisable() {
  // Closes the file and drops a pending preparation, so enabling again only registers the player
  // and does not resume playback.
  Stop();
  if (VideoSystem* v = VideoSystem::Get()) v->Unregister(this);
}

void VideoPlayer::OnDestroy() {
  if (VideoSystem* v = VideoSystem::Get()) v->Unregister(this);
}

void VideoPlayer::Prepare() {
  stream_.reset();
  playing_ = false;
  time_ = 0.0;
  atEnd_ = decodeFailed_ = false;
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (!stream_ || openedUrl_ != url) {
    Prepare();
    // Read by OpenPending once the file is open; Pause and Stop withdraw the request.
    playWhenPrepared_ = true;
    return;
  }
  if (atEnd_) {
    // Starting over: a stream that cannot go back is opened again.
    atEnd_ = false;
    time_ = 0.0;
    if (!stream_->Rewind()) {
      Prepare();
      playWhenPrepared_ = true;
      return;
    }
    ShowFrame();
  }
  playing_ = true;
}

void VideoPlayer::Pause() {
  playing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
  stream_.reset();
  openedUrl_.clear();
  playing_ = preparing_ = playWhenPrepared_ = atEnd_ = false;
  time_ = 0.0;
}

bool VideoPlayer::CheckFile(std::filesystem::path& resolved, std::string& why) const {
  std::error_code ec;
  if (url.empty()) {
    why = "no file given";
    return false;
  }
  // Resolves symbolic links and ".." first, so the folder test and the later open both work on the
  // real location.
  resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(url, ec), ec);
  if (ec || !std::filesystem::is_regular_file(resolved, ec)) {
    why = "not a regular file";
    return false;
  }
  if (!allowedFolder.empty()) {
    const auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(allowedFolder, ec), ec);
    if (ec || !Inside(resolved, folder)) {
      why = "outside its folder";
      return false;
    }
  }
  const auto size = std::filesystem::file_size(resolved, ec);
  if (ec || size == 0 || size > maxFileBytes) {
    why = "size " + std::to_string(ec ? 0 : size) + " bytes out of range";
    return false;
  }
  return true;
}

void VideoPlayer::Fail(const std::string& why) {
  lastError_ = why;
  Debug::LogWarning("Video '" + std::filesystem::path(url).filename().string() + "': " + why);
  errorReceived.Invoke(this, why);
}

void VideoPlayer::OpenPending() {
  // Cleared before anything can fail, so a bad file is not tried again every frame and a handler
  // that calls Prepare has its new request kept.
  preparing_ = false;
  std::filesystem::path file;
  std::string why;
  VideoSystem* system = VideoSystem::Get();
  if (!CheckFile(file, why)) {
    playWhenPrepared_ = false;
    Fail(why);
    return;
  }
  std::unique_ptr<IVideoStream> stream = system ? system->backend().Open(file, why) : nullptr;
  if (!stream) {
    playWhenPrepared_ = false;
    Fail(why.empty() ? "cannot be opened" : why);
    return;
  }
  stream_ = std::move(stream);
  openedUrl_ = url;
  // Has to come before ShowFrame, which may record a new error for the very first frame.
  lastError_.clear();
  const VideoInfo& info = stream_->info();
  if (!targetTexture) targetTexture = Texture::CreateRenderTexture(gameObject().name() + " video", 0, 0);
  if (targetTexture->width <= 0 || targetTexture->height <= 0 || targetTexture->width > kMaxTargetSide ||
      targetTexture->height > kMaxTargetSide) {
    targetTexture->width = info.width;
    targetTexture->height = info.height;
  }
  ShowFrame();
  if (playWhenPrepared_) {
    playWhenPrepared_ = false;
    playing_ = true;
  }
  prepareCompleted.Invoke(this);
}

void VideoPlayer::ShowFrame() {
  if (!stream_ || !targetTexture || decodeFailed_ || !stream_->decodesFrames()) return;
  Texture& t = *targetTexture;
  // The version moves only when FrameAt reports a new frame, not on each call.
  if (stream_->FrameAt(time_, t.pixels, t.width, t.height)) ++t.version;
  if (!stream_->error().empty()) {
    // The clock goes on with the last good frame, so whoever waits for the end still hears of it.
    decodeFailed_ = true;
    Fail(stream_->error());
  }
}

void VideoPlayer::Advance(double dt) {
  if (preparing_) {
    // The time of the opening frame is not added, so playback starts from 0.
    OpenPending();
    return;
  }
  if (!stream_ || !playing_) return;
  const double len = length();
  time_ += dt;
  if (time_ < len) {
    ShowFrame();
    return;
  }
  if (isLooping) {
    // Keeps the overshoot: with a length of 10 s, 10.02 becomes 0.02. A jump to 25 s becomes 5 and
    // still raises loopPointReached once.
    time_ = std::fmod(time_, len);
    // FrameAt only decodes forwards, so the stream must go back before the earlier time is shown.
    if (!stream_->Rewind()) {
      decodeFailed_ = true;
      Fail(stream_->error());
    }
    ShowFrame();
  } else {
    time_ = len;
    ShowFrame();
    playing_ = false;
    atEnd_ = true;
  }
  // Raised last, when the state is settled: a handler calling Play on a player that stopped here
  // finds atEnd_ set and starts over.
  loopPointReached.Invoke(this);
}

}  // namespace engine
