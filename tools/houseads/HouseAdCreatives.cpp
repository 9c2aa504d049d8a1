// Makes the local product server's house-ad creatives at build time, into a folder of the build
// tree: stills (PNG and JPEG) and short videos (MPEG-4 Part 2 in MP4, which libav decodes back).
// `--check FILE...` decodes videos again and fails unless each has its frames at its size.
// `--video FILE WIDTH HEIGHT FPS SECONDS [grain]` writes one video with its index first (as
// streamed files are), for the video player's tests and benchmark; `grain` adds noise that changes
// every frame, so that decoding costs what camera footage costs.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Colour {
  std::uint8_t r, g, b;
};

// A diagonal band pattern in the project's colour with a bar that moves with the frame number, so a
// still is recognisable and a video visibly plays.
Colour PixelAt(int x, int y, int w, int frame, Colour c) {
  const bool band = ((x + y) / 16) % 2 == 0;
  const int bar = (frame * 8) % (w + 24) - 24;
  if (x >= bar && x < bar + 24) return {255, 255, 255};
  if (band) return c;
  return {static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2), static_cast<std::uint8_t>(c.b / 2)};
}

bool Still(const fs::path& file, int w, int h, Colour c) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Colour p = PixelAt(x, y, w, 2, c);
      std::uint8_t* out = &px[(static_cast<std::size_t>(y) * w + x) * 3];
      out[0] = p.r, out[1] = p.g, out[2] = p.b;
    }
  fs::create_directories(file.parent_path());
  const std::string name = file.string();
  if (file.extension() == ".jpg") return stbi_write_jpg(name.c_str(), w, h, 3, px.data(), 90) != 0;
  return stbi_write_png(name.c_str(), w, h, 3, px.data(), w * 3) != 0;
}

// Film-grain-like noise that changes every frame: hard to compress, as camera footage is.
Colour Grain(Colour p, int x, int y, int frame) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                    static_cast<std::uint32_t>(frame) * 83492791u;
  h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
  const int n = static_cast<int>(h % 49) - 24;
  auto add = [n](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0, 255)); };
  return {add(p.r), add(p.g), add(p.b)};
}

void FillYuv(AVFrame* f, int frame, Colour c, bool grain) {
  for (int y = 0; y < f->height; ++y)
    for (int x = 0; x < f->width; ++x) {
      Colour p = PixelAt(x, y, f->width, frame, c);
      if (grain) p = Grain(p, x, y, frame);
      f->data[0][y * f->linesize[0] + x] = static_cast<std::uint8_t>((66 * p.r + 129 * p.g + 25 * p.b + 128) / 256 + 16);
      if (x % 2 == 0 && y % 2 == 0) {
        f->data[1][(y / 2) * f->linesize[1] + x / 2] =
            static_cast<std::uint8_t>((-38 * p.r - 74 * p.g + 112 * p.b + 128) / 256 + 128);
        f->data[2][(y / 2) * f->linesize[2] + x / 2] =
            static_cast<std::uint8_t>((112 * p.r - 94 * p.g - 18 * p.b + 128) / 256 + 128);
      }
    }
}

// Sends one frame (or the end, when frame is null) and writes every packet that comes out.
bool Drain(AVFormatContext* oc, AVCodecContext* enc, AVStream* st, AVFrame* frame, AVPacket* pkt) {
  if (avcodec_send_frame(enc, frame) < 0) return false;
  for (;;) {
    const int rc = avcodec_receive_packet(enc, pkt);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return false;
    av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
    pkt->stream_index = st->index;
    if (av_interleaved_write_frame(oc, pkt) < 0) return false;
  }
}

struct VideoStyle {
  bool indexFirst = false;  // the index before the pictures, as streamed files have it
  bool grain = false;
  int bitRate = 600000;
};

bool Video(const fs::path& file, int w, int h, int fps, double seconds, Colour c, VideoStyle style = {}) {
  fs::create_directories(file.parent_path());
  const std::string name = file.string();
  AVFormatContext* oc = nullptr;
  if (avformat_alloc_output_context2(&oc, nullptr, "mp4", name.c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* st = codec ? avformat_new_stream(oc, nullptr) : nullptr;
  AVCodecContext* enc = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* pkt = av_packet_alloc();
  bool ok = st && enc && frame && pkt;
  if (ok) {
    enc->width = w, enc->height = h;
    enc->time_base = AVRational{1, fps};
    enc->framerate = AVRational{fps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->bit_rate = style.bitRate;
    enc->gop_size = fps;
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ok = avcodec_open2(enc, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, enc) >= 0;
  }
  if (ok) {
    st->time_base = enc->time_base;
    ok = avio_open(&oc->pb, name.c_str(), AVIO_FLAG_WRITE) >= 0;
  }
  bool opened = ok;
  if (ok) {
    AVDictionary* options = nullptr;
    if (style.indexFirst) av_dict_set(&options, "movflags", "+faststart", 0);
    ok = avformat_write_header(oc, &options) >= 0;
    av_dict_free(&options);
  }
  if (ok) {
    frame->format = enc->pix_fmt, frame->width = w, frame->height = h;
    ok = av_frame_get_buffer(frame, 0) >= 0;
  }
  const int frames = static_cast<int>(seconds * fps);
  for (int i = 0; ok && i < frames; ++i) {
    ok = av_frame_make_writable(frame) >= 0;
    if (!ok) break;
    FillYuv(frame, i, c, style.grain);
    frame->pts = i;
    ok = Drain(oc, enc, st, frame, pkt);
  }
  if (ok) ok = Drain(oc, enc, st, nullptr, pkt) && av_write_trailer(oc) >= 0;
  if (opened) avio_closep(&oc->pb);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  avformat_free_context(oc);
  return ok;
}

// Decodes a video whole; its frame count and size, or false when libav cannot read it.
bool Decode(const fs::path& file, int& frames, int& w, int& h) {
  frames = w = h = 0;
  AVFormatContext* ic = nullptr;
  if (avformat_open_input(&ic, file.string().c_str(), nullptr, nullptr) < 0) return false;
  bool ok = avformat_find_stream_info(ic, nullptr) >= 0;
  const AVCodec* codec = nullptr;
  const int index = ok ? av_find_best_stream(ic, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0) : -1;
  AVCodecContext* dec = index >= 0 ? avcodec_alloc_context3(codec) : nullptr;
  ok = dec && avcodec_parameters_to_context(dec, ic->streams[index]->codecpar) >= 0 && avcodec_open2(dec, codec, nullptr) >= 0;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto receive = [&] {
    while (avcodec_receive_frame(dec, frame) >= 0) {
      ++frames, w = frame->width, h = frame->height;
      av_frame_unref(frame);
    }
  };
  while (ok && av_read_frame(ic, pkt) >= 0) {
    if (pkt->stream_index == index) {
      ok = avcodec_send_packet(dec, pkt) >= 0;
      receive();
    }
    av_packet_unref(pkt);
  }
  if (ok) {
    avcodec_send_packet(dec, nullptr);
    receive();
  }
  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&dec);
  avformat_close_input(&ic);
  return ok && frames > 0;
}

struct Creative {
  const char* file;
  int w, h;
  double seconds;  // 0 for a still
  Colour colour;
};

// The sample projects' creatives beyond the product server's own icons and first interstitials.
const Creative kCreatives[] = {
    {"1101/interstitial2.jpg", 480, 270, 0, {230, 120, 40}},
    {"1101/video.mp4", 320, 180, 2.0, {230, 120, 40}},
    {"1101/interstitialvideo.mp4", 480, 270, 3.0, {230, 120, 40}},
    {"1102/interstitial2.jpg", 480, 270, 0, {40, 140, 230}},
    {"1102/video.mp4", 320, 180, 2.0, {40, 140, 230}},
    {"1103/icon.png", 128, 128, 0, {60, 180, 90}},
    {"1103/interstitial.jpg", 480, 270, 0, {60, 180, 90}},
    {"1103/video.mp4", 320, 180, 2.0, {60, 180, 90}},
    {"1103/interstitialvideo.mp4", 480, 270, 3.0, {60, 180, 90}},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) {
    bool all = true;
    for (int i = 2; i < argc; ++i) {
      int frames = 0, w = 0, h = 0;
      const bool ok = Decode(argv[i], frames, w, h);
      std::cout << argv[i] << ": " << (ok ? "" : "unreadable, ") << frames << " frames, " << w << "x" << h << "\n";
      all = all && ok;
    }
    return all ? 0 : 1;
  }
  if ((argc == 7 || (argc == 8 && std::strcmp(argv[7], "grain") == 0)) && std::strcmp(argv[1], "--video") == 0) {
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]), fps = std::atoi(argv[5]);
    const double seconds = std::atof(argv[6]);
    if (w <= 0 || h <= 0 || w % 2 || h % 2 || fps <= 0 || !(seconds > 0)) {
      std::cerr << "gc_housead_creatives: --video needs an even width and height, a frame rate and seconds\n";
      return 2;
    }
    // Grainy footage gets the bit rate a 360-line ad would have.
    const VideoStyle style{true, argc == 8, argc == 8 ? 1500000 : 600000};
    if (Video(argv[2], w, h, fps, seconds, {200, 60, 160}, style)) return 0;
    std::cerr << "gc_housead_creatives: cannot write " << argv[2] << "\n";
    return 1;
  }
  if (argc != 2) {
    std::cerr << "usage: gc_housead_creatives FOLDER | --check VIDEO... | --video FILE WIDTH HEIGHT FPS SECONDS [grain]\n";
    return 2;
  }
  const fs::path out = fs::path(argv[1]);
  for (const Creative& c : kCreatives) {
    const fs::path file = out / c.file;
    const bool ok = c.seconds > 0 ? Video(file, c.w, c.h, 15, c.seconds, c.colour) : Still(file, c.w, c.h, c.colour);
    if (!ok) {
      std::cerr << "gc_housead_creatives: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
