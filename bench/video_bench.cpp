// Cost of a playing house-ad video per frame: decoding and converting the frame due (640 x 360 at
// 30 fps) and uploading it to its GL texture, as the window does. Each iteration is one video
// frame (1/30 s of playback). The upload part needs a GL context: run with SDL_VIDEODRIVER=offscreen
// where there is no display; without a context only the decode benchmark runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "frontend/Window.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/TextureCache.h"

using namespace engine;

namespace {

const std::string kVideo = std::string(GC_SAMPLE_VIDEOS) + "/bench-640x360-30fps.mp4";
constexpr double kFrame = 1.0 / 30.0;

VideoPlayer* StartPlayer(World& world, int threads) {
  world.GetSystem<VideoSystem>().SetBackend(MakeLibavVideoBackend(true, threads));
  auto* p = GameObject::Create("screen")->AddComponent<VideoPlayer>();
  p->url = kVideo;
  p->isLooping = true;
  p->Play();
  world.Step(kFrame);
  return p->isPlaying() ? p : nullptr;
}

void BM_VideoDecodeFrame(benchmark::State& state) {
  World world;
  VideoPlayer* p = StartPlayer(world, static_cast<int>(state.range(0)));
  if (!p) {
    state.SkipWithError("the sample video does not play");
    return;
  }
  const std::uint64_t first = p->targetTexture->version;
  for (auto _ : state) world.Step(kFrame);
  state.counters["frames_shown"] = static_cast<double>(p->targetTexture->version - first);
  state.SetLabel("640x360, " + std::to_string(state.range(0)) + " decoder threads");
}
BENCHMARK(BM_VideoDecodeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VideoDecodeAndUpload(benchmark::State& state) {
  std::string error;
  auto window = frontend::Window::Open("video bench", 320, 240, error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  window->SetVSync(false);
  {
    frontend::TextureCache textures;
    textures.Init();
    World world;
    VideoPlayer* p = StartPlayer(world, static_cast<int>(state.range(0)));
    if (!p) {
      state.SkipWithError("the sample video does not play");
      return;
    }
    for (auto _ : state) {
      world.Step(kFrame);
      benchmark::DoNotOptimize(textures.Get(p->targetTexture));
      frontend::gl::Finish();  // the upload is done, not only queued
    }
    state.SetLabel("640x360, " + std::to_string(state.range(0)) + " decoder threads, upload with glTexSubImage2D");
  }
}
BENCHMARK(BM_VideoDecodeAndUpload)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
