// Video files through libav. The file is read through our own reader, never by name, so libav
// cannot be talked into opening another file, a device or a network address, and a container that
// refers to other resources (playlists, external tracks) is refused.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/video/VideoStream.h"

namespace engine {
namespace {

// Bounds the size the container states and also that of each decoded picture, which may differ
// from it.
constexpr int kMaxSide = 4096;
constexpr int kIoBufferBytes = 64 * 1024;
// Damaged packets the decoder may refuse in a row before the stream counts as undecodable.
constexpr int kMaxBadPackets = 32;
// Containers a video creative comes in.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct FileReader {
  std::FILE* file = nullptr;
  std::int64_t size = 0;
};

// A short read is passed on as it is. Zero bytes must become an error code, since libav expects
// AVERROR_EOF at the end rather than 0.
int ReadPacket(void* opaque, std::uint8_t* buffer, int size) {
  auto* r = static_cast<FileReader*>(opaque);
  const std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(size), r->file);
  if (n == 0) return std::ferror(r->file) ? AVERROR(EIO) : AVERROR_EOF;
  return static_cast<int>(n);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
  auto* r = static_cast<FileReader*>(opaque);
  // libav asks for the file's size this way; the position must not move.
  if (whence & AVSEEK_SIZE) return r->size;
  // fseeko knows only the plain SEEK_ values, so libav's extra flag is taken off first.
  whence &= ~AVSEEK_FORCE;
  if (fseeko(r->file, static_cast<off_t>(offset), whence) != 0) return AVERROR(EIO);
  return static_cast<std::int64_t>(ftello(r->file));
}

// Installed as the format's io_open callback, so any further resource a container asks for fails
// to open.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

// One open video track. Open must succeed before anything else is called; FrameAt then moves
// forward only, and Rewind is the way back. The next picture is decoded ahead into pending_ and
// moves to current_ once its time has come.
class LibavVideoStream final : public IVideoStream {
 public:
  // Copes with an Open that stopped halfway, as the members start out null. The format is closed
  // before its io context, and the file last, because each reads through the next. With custom io
  // libav leaves the io context and its buffer to the caller; the buffer is freed through io_
  // because libav may have replaced the one first allocated.
  ~LibavVideoStream() override {
    sws_freeContext(scaler_);
    av_frame_free(&pending_);
    av_frame_free(&current_);
    av_packet_free(&packet_);
    avcodec_free_context(&decoder_);
    avformat_close_input(&format_);
    if (io_) av_freep(&io_->buffer);
    avio_context_free(&io_);
    if (reader_.file) std::fclose(reader_.file);
  }

  // Reads the track's properties in every case, but sets up a decoder only when `decode` is set.
  // On failure `error` says why, and the destructor releases what was made so far.
  bool Open(const std::filesystem::path& file, bool decode, int threads, std::string& error) {
    decode_ = decode;
    reader_.file = std::fopen(file.c_str(), "rb");
    if (!reader_.file) return Fail(error, "cannot open");
    if (fseeko(reader_.file, 0, SEEK_END) != 0) return Fail(error, "cannot read");
    reader_.size = static_cast<std::int64_t>(ftello(reader_.file));
    std::rewind(reader_.file);

    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer) return Fail(error, "out of memory");
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, &reader_, ReadPacket, nullptr, Seek);
    if (!io_) {
      // The buffer belongs to the io context only once that exists, so here it has to be freed by
      // hand.
      av_free(buffer);
      return Fail(error, "out of memory");
    }
    format_ = avformat_alloc_context();
    if (!format_) return Fail(error, "out of memory");
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->io_open = RefuseNestedOpen;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    // On failure libav frees the context and nulls format_, so the destructor does not close it a
    // second time.
    int rc = avformat_open_input(&format_, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) return Fail(error, "not a video file (" + AvError(rc) + ")");

    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return Fail(error, "no video track that can be decoded");
    AVStream* st = format_->streams[stream_];
    // Some containers (MP4 with MPEG-4 Part 2 among them) learn the picture size only from the
    // first frame, which is decoded once here, also headless.
    if (st->codecpar->width <= 0 || st->codecpar->height <= 0) {
      rc = avformat_find_stream_info(format_, nullptr);
      if (rc < 0) return Fail(error, "cannot read its tracks (" + AvError(rc) + ")");
    }
    info_.width = st->codecpar->width;
    info_.height = st->codecpar->height;
    if (info_.width <= 0 || info_.height <= 0 || info_.width > kMaxSide || info_.height > kMaxSide)
      return Fail(error, std::to_string(info_.width) + "x" + std::to_string(info_.height) + " pixels out of range");
    timeBase_ = av_q2d(st->time_base);
    // Tracks need not start at 0; times are counted from this timestamp.
    startPts_ = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    // The track counts in its own time base, the container in AV_TIME_BASE units. A track duration
    // of 450000 at 1/90000 is 5 seconds.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
      info_.length = static_cast<double>(st->duration) * timeBase_;
    else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
      info_.length = static_cast<double>(format_->duration) / AV_TIME_BASE;
    // Written as a negation so that NaN is refused as well.
    if (!(info_.length > 0.0) || !std::isfinite(info_.length)) return Fail(error, "unknown length");
    const AVRational rate = av_guess_frame_rate(format_, st, nullptr);
    info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    // Without a stored count it is estimated: 5 seconds at 30 frames per second give 150.
    info_.frameCount = st->nb_frames > 0 ? static_cast<std::uint64_t>(st->nb_frames)
                                         : static_cast<std::uint64_t>(std::llround(info_.length * info_.frameRate));
    if (!decode_) return true;

    decoder_ = avcodec_alloc_context3(codec);
    if (!decoder_) return Fail(error, "out of memory");
    rc = avcodec_parameters_to_context(decoder_, st->codecpar);
    if (rc < 0) return Fail(error, "cannot set up its decoder (" + AvError(rc) + ")");
    // A count of 0 would let libav choose the number of threads itself, so anything below 1
    // becomes 1.
    decoder_->thread_count = threads > 0 ? threads : 1;
    decoder_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    rc = avcodec_open2(decoder_, codec, nullptr);
    if (rc < 0) return Fail(error, "cannot start its decoder (" + AvError(rc) + ")");
    packet_ = av_packet_alloc();
    pending_ = av_frame_alloc();
    current_ = av_frame_alloc();
    if (!packet_ || !pending_ || !current_) return Fail(error, "out of memory");
    // A file whose first picture does not decode is not playable.
    if (!DecodeOne(pending_)) return Fail(error, error_.empty() ? "no picture decodes" : error_);
    // The picture decoded as a test is kept, so the first FrameAt can show it.
    havePending_ = true;
    return true;
  }

  const VideoInfo& info() const override { return info_; }
  bool decodesFrames() const override { return decode_; }
  const std::string& error() const override { return error_; }

  // Shows the latest picture due at `seconds`, decoding but not converting those it passes over.
  // At 30 frames per second, a first call for 0.07 takes the pictures at 0, 0.033 and 0.067 and
  // leaves the one at 0.1 pending. Returns false when no new picture came due, and `rgba` then
  // stays as it was.
  bool FrameAt(double seconds, std::vector<std::uint8_t>& rgba, int width, int height) override {
    if (!decode_) return false;
    bool advanced = false;
    for (;;) {
      if (!havePending_) {
        // After the end or an error no more decoding is tried, but a picture already taken in this
        // call is still converted.
        if (ended_ || !error_.empty() || !DecodeOne(pending_)) break;
        havePending_ = true;
      }
      // The small margin keeps rounding from delaying a picture due at exactly this time.
      if (SecondsOf(pending_) > seconds + 1e-6) break;
      av_frame_unref(current_);
      // The move hands over the picture's buffers without copying and leaves pending_ blank for
      // the next decode.
      av_frame_move_ref(current_, pending_);
      havePending_ = false;
      advanced = true;
    }
    return advanced && Convert(current_, rgba, width, height);
  }

  bool Rewind() override {
    // Without decoding there is no read position to reset.
    if (!decode_) return true;
    // The backward flag lands on a key frame at or before the start, from which decoding can
    // begin.
    const int rc = av_seek_frame(format_, stream_, startPts_, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
      error_ = "cannot go back to its start (" + AvError(rc) + ")";
      return false;
    }
    // Drops pictures from before the seek and also takes the decoder out of its drained state;
    // without it a stream played to its end would give nothing more.
    avcodec_flush_buffers(decoder_);
    av_frame_unref(pending_);
    if (packetHeld_) av_packet_unref(packet_);
    havePending_ = ended_ = flushed_ = packetHeld_ = false;
    lastSeconds_ = -1.0;
    badPackets_ = 0;
    return true;
  }

 private:
  bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
  }

  double SecondsOf(const AVFrame* f) {
    const std::int64_t pts = f->best_effort_timestamp;
    // With a start of 90000 and a time base of 1/90000, a timestamp of 93000 is 0.033 seconds. A
    // picture without a timestamp is placed one frame after the last time computed.
    double s = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts_) * timeBase_ : lastSeconds_ + 1.0 / info_.frameRate;
    if (s < 0.0) s = 0.0;
    lastSeconds_ = s;
    return s;
  }

  // The next picture of the track into `frame`; false at its end or on a failure (error_ set).
  bool DecodeOne(AVFrame* frame) {
    for (;;) {
      // Pictures are asked for before input is sent, since one packet may release several. Only
      // EAGAIN, the request for more input, goes on to the reading below.
      int rc = avcodec_receive_frame(decoder_, frame);
      if (rc >= 0) {
        if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSide || frame->height > kMaxSide) {
          error_ = "a picture of " + std::to_string(frame->width) + "x" + std::to_string(frame->height) + " pixels";
          av_frame_unref(frame);
          return false;
        }
        return true;
      }
      if (rc == AVERROR_EOF) {
        ended_ = true;
        return false;
      }
      if (rc != AVERROR(EAGAIN)) {
        error_ = "cannot decode (" + AvError(rc) + ")";
        return false;
      }
      if (flushed_) {  // the decoder wants input after its end: treat as ended
        ended_ = true;
        return false;
      }
      if (!packetHeld_) {
        rc = av_read_frame(format_, packet_);
        if (rc < 0) {
          // The end of the file, or a file cut short: let the decoder give what it holds.
          if (rc != AVERROR_EOF && rc != AVERROR(EIO) && rc != AVERROR_INVALIDDATA) {
            error_ = "cannot read (" + AvError(rc) + ")";
            return false;
          }
          // A null packet announces the end of input. The decoder then hands out the pictures it
          // still holds, and the loop goes on until it reports its own end.
          avcodec_send_packet(decoder_, nullptr);
          flushed_ = true;
          continue;
        }
        // Packets of sound and other tracks are dropped, and the reading goes on.
        if (packet_->stream_index != stream_) {
          av_packet_unref(packet_);
          continue;
        }
      }
      rc = avcodec_send_packet(decoder_, packet_);
      packetHeld_ = rc == AVERROR(EAGAIN);  // taken after the decoder has given a picture
      // The refused packet stays in packet_ and is sent again after the next receive; reading a
      // new one over it would lose its data.
      if (packetHeld_) continue;
      av_packet_unref(packet_);
      // Only refusals in a row count: 32 are skipped over, the 33rd ends the stream, and an
      // accepted packet starts the count anew.
      if (rc < 0 && ++badPackets_ > kMaxBadPackets) {
        error_ = "cannot decode (" + AvError(rc) + ")";
        return false;
      }
      if (rc >= 0) badPackets_ = 0;
    }
  }

  bool Convert(const AVFrame* f, std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // The scaler is reused while sizes and pixel format stay the same, and rebuilt when a picture
    // or the requested size differs.
    scaler_ = sws_getCachedContext(scaler_, f->width, f->height, static_cast<AVPixelFormat>(f->format), width, height,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
      error_ = "cannot convert its pictures";
      return false;
    }
    // Four bytes per pixel with no padding between rows: 640 by 360 takes 921600 bytes.
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    // Fewer rows written than asked for counts as a failure.
    return sws_scale(scaler_, f->data, f->linesize, 0, f->height, planes, strides) == height;
  }

  FileReader reader_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* decoder_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* pending_ = nullptr;  // decoded, not yet due
  AVFrame* current_ = nullptr;  // the frame on show
  SwsContext* scaler_ = nullptr;
  int stream_ = -1;
  double timeBase_ = 0.0;
  std::int64_t startPts_ = 0;
  double lastSeconds_ = -1.0;
  VideoInfo info_;
  bool decode_ = false;
  bool havePending_ = false;
  bool ended_ = false;
  // Set once the decoder has been told that no more input comes.
  bool flushed_ = false;
  // While set, packet_ still has to be delivered and no other may be read.
  bool packetHeld_ = false;
  int badPackets_ = 0;
  std::string error_;
};

// Hands the same decode and thread settings to every stream it opens.
class LibavVideoBackend final : public IVideoBackend {
 public:
  LibavVideoBackend(bool decode, int threads) : decode_(decode), threads_(threads) {}

  std::unique_ptr<IVideoStream> Open(const std::filesystem::path& file, std::string& error) override {
    auto stream = std::make_unique<LibavVideoStream>();
    // A half-opened stream is destroyed here, and the caller gets null with the reason in `error`.
    if (!stream->Open(file, decode_, threads_, error)) return nullptr;
    return stream;
  }

 private:
  bool decode_;
  int threads_;
};

}  // namespace

// With `decodeFrames` off, its streams give size, length and frame rate but no pictures. The log
// level set here applies to libav in the whole process.
std::unique_ptr<IVideoBackend> MakeLibavVideoBackend(bool decodeFrames, int threads) {
  // libav's own lines would go to stderr; failures reach the log through the player instead.
  av_log_set_level(AV_LOG_QUIET);
  return std::make_unique<LibavVideoBackend>(decodeFrames, threads);
}

}  // namespace engine
