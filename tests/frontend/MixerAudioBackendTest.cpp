// The SDL_mixer backend on SDL's silent "dummy" device: voices play, stop and start part-way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "frontend/audio/MixerAudioBackend.h"
#include "tests/support/TempDataDir.h"

namespace {

// A one-second 16-bit mono WAVE tone.
std::shared_ptr<engine::AudioClip> WriteTone(const std::filesystem::path& file) {
  // One second at 22050 frames of two bytes each gives 44100 bytes of sample data, the figure the
  // header sizes below are built from.
  const std::uint32_t rate = 22050, frames = rate;
  std::ofstream out(file, std::ios::binary);
  // Both helpers copy a value's bytes as they lie in memory, which matches the little-endian order
  // of a WAVE file on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 44100 of
  // samples make 44136.
  out.write("RIFF", 4), u32(36 + frames * 2), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(frames * 2);
  // A square wave with 25 frames high and 25 low, so 22050 / 50 gives a 441 Hz tone.
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 50) < 25 ? 8000 : -8000));
  // The file must be flushed and closed before it is read back, or the clip could see a truncated
  // tone.
  out.close();
  return engine::AudioClip::FromFile(file);
}

class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when its audio starts, so it has to be set before the backend opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend = frontend::MixerAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    clip = WriteTone(dir / "tone.wav");
    ASSERT_NE(clip, nullptr);
  }
  engine::AudioVoice Voice(std::uint64_t id, float start = 0.0f, bool loop = false) {
    return {id, clip, start, 1.0f, 1.0f, loop};
  }

  // Members are destroyed in reverse order, so the clip and the backend are gone before the
  // directory object that the tone was written under.
  gc_test_support::TempDataDir dir;
  std::unique_ptr<frontend::MixerAudioBackend> backend;
  std::shared_ptr<engine::AudioClip> clip;
};

TEST_F(MixerAudioBackendTest, VoicesPlayUntilStopped) {
  backend->Play(Voice(1));
  backend->Play(Voice(2, 0.5f));
  EXPECT_EQ(backend->playingVoices(), 2);
  backend->SetVolume(2, 0.25f);
  backend->Stop(1);
  EXPECT_EQ(backend->playingVoices(), 1);
  backend->Stop(2);
  backend->Stop(99);  // unknown voices are ignored
  EXPECT_EQ(backend->playingVoices(), 0);
}

TEST_F(MixerAudioBackendTest, PlayingAVoiceAgainReplacesIt) {
  backend->Play(Voice(7));
  backend->Play(Voice(7, 0.2f));
  EXPECT_EQ(backend->playingVoices(), 1);
}

TEST_F(MixerAudioBackendTest, AStartPastTheEndPlaysNothing) {
  backend->Play(Voice(1, 5.0f));
  EXPECT_EQ(backend->playingVoices(), 0);
  backend->Play(Voice(2, 5.0f, true));  // a loop starts over
  EXPECT_EQ(backend->playingVoices(), 1);
}

TEST_F(MixerAudioBackendTest, MoreVoicesThanChannelsStillPlay) {
  // SDL_mixer starts with 8 channels by default, so 80 voices at once play only if the backend
  // provides more.
  for (std::uint64_t id = 1; id <= 80; ++id) backend->Play(Voice(id));
  EXPECT_EQ(backend->playingVoices(), 80);
}

TEST_F(MixerAudioBackendTest, ClipsWithoutAFileAreSilent) {
  engine::AudioVoice v{1, engine::AudioClip::Create("silence", 100, 1, 22050), 0.0f, 1.0f, 1.0f, false};
  backend->Play(v);
  // Voice 1 never started, so pausing and resuming it must be harmless and must not bring it to
  // life.
  backend->Pause(1);
  backend->Resume(1);
  EXPECT_EQ(backend->playingVoices(), 0);
}

}  // namespace
