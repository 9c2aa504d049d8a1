// Audio playback state on real time, one-shots, the listener pause, the mixer and clip files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

using Kind = gc_test::RecordingAudioBackend::Kind;

// Runs audio against a recording backend. Tests drive an AudioSource, let world time pass, then
// check both the state the source reports and the calls that reached the backend, matched by voice
// number.
class AudioTest : public gc_test::WorldTest {
 protected:
  // Created on first use, and the same source is returned from then on within a test.
  AudioSource* Source() {
    if (!source) source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    return source;
  }
  static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // Mono at 1000 frames a second, so a length in seconds becomes whole milliseconds: 0.3 s is
    // 300 frames.
    return AudioClip::Create(name, static_cast<std::uint64_t>(seconds * 1000), 1, 1000);
  }
  std::vector<gc_test::RecordingAudioBackend::Call>& Calls() { return recorder.calls; }
  int CountCalls(Kind kind, std::uint64_t voice) {
    int n = 0;
    for (const auto& c : Calls())
      if (c.kind == kind && c.voice == voice) ++n;
    return n;
  }
  std::uint64_t LastPlayedVoice(const std::string& clip) {
    // Searches from the newest call back, so a clip played twice gives its latest voice. The
    // result is 0 if the clip was never played.
    for (auto it = Calls().rbegin(); it != Calls().rend(); ++it)
      if (it->kind == Kind::Play && it->clip == clip) return it->voice;
    return 0;
  }
  AudioSource* source = nullptr;
  // Installed while the fixture is being constructed, so the backend is in place before a test
  // body can create or play a source.
  gc_test::RecordingAudioBackend& recorder = gc_test::RecordingAudioBackend::Install(world);
};

TEST_F(AudioTest, NonLoopingSourceStopsAtTheEndOfItsClipOnRealTime) {
  Time::SetTimeScale(0.01f);  // a paused game does not slow sound
  Source()->clip = Clip("LevelComplete", 1.0f);
  Source()->Play();
  const auto voice = LastPlayedVoice("LevelComplete");
  world.RunFor(0.9);
  EXPECT_TRUE(Source()->isPlaying());
  EXPECT_NEAR(Source()->time(), 0.9f, 0.02f);
  // Takes the total to 1.05 s, just past the one-second clip. The source must notice the end
  // itself: it reports not playing, goes back to time 0 and sends a single Stop for its voice.
  world.RunFor(0.15);
  EXPECT_FALSE(Source()->isPlaying());
  EXPECT_EQ(Source()->time(), 0.0f);
  EXPECT_EQ(CountCalls(Kind::Stop, voice), 1);
}

TEST_F(AudioTest, LoopingSourceWrapsAround) {
  Source()->clip = Clip("Menu", 1.0f);
  Source()->loop = true;
  Source()->Play();
  world.RunFor(2.5);
  EXPECT_TRUE(Source()->isPlaying());
  // 2.5 s of a one-second loop is two full passes and a half, so the position reads 0.5.
  EXPECT_NEAR(Source()->time(), 0.5f, 0.02f);
}

TEST_F(AudioTest, OneShotPlaysOverTheClipWithoutInterruptingIt) {
  Source()->clip = Clip("Music", 2.0f);
  Source()->Play();
  const auto music = LastPlayedVoice("Music");
  world.RunFor(0.5);
  Source()->PlayOneShot(Clip("RentPaid", 0.3f));
  const auto shot = LastPlayedVoice("RentPaid");
  EXPECT_NE(shot, music);
  // Longer than the 0.3 s one-shot, which must end and release its own voice while the music voice
  // runs on to 0.9 s.
  world.RunFor(0.4);
  EXPECT_EQ(Source()->oneShotCount(), 0);
  EXPECT_EQ(CountCalls(Kind::Stop, shot), 1);
  EXPECT_EQ(CountCalls(Kind::Stop, music), 0);
  EXPECT_TRUE(Source()->isPlaying());
  EXPECT_NEAR(Source()->time(), 0.9f, 0.02f);
  // Playing the clip again, unlike a one-shot, cuts it.
  Source()->clip = Clip("Button", 0.2f);
  // Play starts the newly assigned clip on the source's main voice, so the music must get its Stop
  // here, 1.1 s before its natural end.
  Source()->Play();
  EXPECT_EQ(CountCalls(Kind::Stop, music), 1);
}

TEST_F(AudioTest, PauseKeepsThePlaceAndStopRewinds) {
  Source()->clip = Clip("Music", 5.0f);
  Source()->Play();
  Source()->PlayOneShot(Clip("Click", 1.0f));
  world.RunFor(1.0);
  Source()->Pause();
  // Paused time does not count: the position stays at 1.0 through these two seconds and goes on
  // from there, reaching 1.5 half a second after UnPause.
  world.RunFor(2.0);
  EXPECT_FALSE(Source()->isPlaying());
  EXPECT_NEAR(Source()->time(), 1.0f, 0.02f);
  Source()->UnPause();
  world.RunFor(0.5);
  EXPECT_NEAR(Source()->time(), 1.5f, 0.02f);
  Source()->Stop();
  EXPECT_FALSE(Source()->isPlaying());
  EXPECT_EQ(Source()->time(), 0.0f);
  EXPECT_EQ(Source()->oneShotCount(), 0);
}

TEST_F(AudioTest, ListenerPauseFreezesAllButSourcesThatIgnoreIt) {
  Source()->clip = Clip("Music", 5.0f);
  Source()->Play();
  auto* ui = GameObject::Create("ui sounds")->AddComponent<AudioSource>();
  ui->ignoreListenerPause = true;
  ui->clip = Clip("Click", 5.0f);
  ui->Play();
  AudioListener::SetPause(true);
  world.RunFor(1.0);
  EXPECT_NEAR(Source()->time(), 0.0f, 0.02f);
  EXPECT_NEAR(ui->time(), 1.0f, 0.02f);
  // The listener pause reaches the backend as one Pause for the voice, not one for each step of
  // the paused second.
  EXPECT_EQ(CountCalls(Kind::Pause, LastPlayedVoice("Music")), 1);
  AudioListener::SetPause(false);
  world.RunFor(1.0);
  EXPECT_NEAR(Source()->time(), 1.0f, 0.02f);
}

// One row of the mixer table: the value written to the exposed parameter, the value it must read
// back in the same units, and the resulting group volume, which is in decibels under either
// mapping.
struct MixerCase {
  const char* name;
  AudioMixer::ParameterMapping mapping;
  float set;
  float readBack;
  float groupDb;
};

class MixerParameters : public AudioTest, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(MixerParameters, RoundTripAndGroupVolume) {
  const MixerCase& c = GetParam();
  auto mixer = AudioMixer::Create("SoundMixer");
  auto music = mixer->AddGroup("Music");
  mixer->ExposeVolume("MusicVolume", music, c.mapping);
  ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.set));
  // Starts at a value that no row expects, so a GetFloat that returned true without writing would
  // be caught.
  float v = -1;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", v));
  EXPECT_NEAR(v, c.readBack, 1e-5f);
  EXPECT_NEAR(music->volumeDb, c.groupDb, 1e-3f);
}

// A linear gain g becomes 20·log10(g) dB, so 0.5 gives -6.0206. Zero has no finite logarithm and
// lands on the floor of -80, the same floor that clamps -200; the clamped value is also what reads
// back. Row names become test names, so they must be unique and use letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerParameters,
    ::testing::Values(
        MixerCase{"DecibelsAsGiven", AudioMixer::ParameterMapping::Decibels, -6.0f, -6.0f, -6.0f},
        MixerCase{"DecibelsClampedToSilence", AudioMixer::ParameterMapping::Decibels, -200.0f, -80.0f, -80.0f},
        MixerCase{"StoredVolumeOfOneIsOneDecibel", AudioMixer::ParameterMapping::Decibels, 1.0f, 1.0f, 1.0f},
        MixerCase{"LinearHalfIsMinusSixDecibels", AudioMixer::ParameterMapping::LinearGain, 0.5f, 0.5f, -6.0206f},
        MixerCase{"LinearZeroIsSilence", AudioMixer::ParameterMapping::LinearGain, 0.0f, 0.0f, -80.0f}),
    [](const ::testing::TestParamInfo<MixerCase>& info) { return std::string(info.param.name); });

TEST_F(AudioTest, MixerVolumeReachesTheSourcesOfItsGroups) {
  auto mixer = AudioMixer::Create("SoundMixer");
  auto sfx = mixer->AddGroup("SFX");
  mixer->ExposeVolume("SFXVolume", sfx, AudioMixer::ParameterMapping::LinearGain);
  EXPECT_FALSE(mixer->SetFloat("Nope", 1.0f));
  float unused;
  EXPECT_FALSE(mixer->GetFloat("Nope", unused));
  Source()->outputAudioMixerGroup = sfx;
  Source()->volume = 0.8f;
  Source()->clip = Clip("Click", 3.0f);
  Source()->Play();
  mixer->SetFloat("SFXVolume", 0.25f);
  // The changed group volume goes out to a playing voice during the step, so the last backend call
  // should be a Volume of 0.8 × 0.25 = 0.2.
  world.Step();
  EXPECT_NEAR(Source()->EffectiveVolume(), 0.2f, 1e-4f);
  const auto& last = Calls().back();
  EXPECT_EQ(last.kind, Kind::Volume);
  EXPECT_NEAR(last.value, 0.2f, 1e-4f);
  mixer->ClearFloat("SFXVolume");
  // Clearing the parameter takes the group back to full volume. No step is needed, because
  // EffectiveVolume already reflects the change when it is asked.
  EXPECT_NEAR(Source()->EffectiveVolume(), 0.8f, 1e-4f);
}

// ---------------------------------------------------------------- files

std::vector<std::uint8_t> Wav(int channels, int rate, int bits, std::uint32_t dataBytes, std::uint32_t declaredBytes,
                              bool withListChunk = false) {
  // Builds a PCM wave file in memory. dataBytes is how much sample data is really there and
  // declaredBytes is what the data header claims; making them differ gives a truncated file.
  std::vector<std::uint8_t> b;
  // Multi-byte numbers in a RIFF file are little-endian, so the low byte goes first.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The overall RIFF size stays 0. Files built this way must still parse, so the length has to
  // come from the chunks.
  u32(0);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  if (withListChunk) {
    tag("LIST");
    u32(3);  // odd: padded to 4
    for (std::uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  }
  tag("data");
  u32(declaredBytes);
  for (std::uint32_t i = 0; i < dataBytes; ++i) b.push_back(static_cast<std::uint8_t>(i));
  return b;
}

TEST(WavReaderTest, LengthComesFromTheDataChunk) {
  std::string error;
  // One second of stereo 16-bit sound: 22050 frames of 4 bytes, or 44100 single samples. The
  // odd-sized LIST chunk in front means the data is found only if chunk padding is skipped
  // correctly.
  auto bytes = Wav(2, 22050, 16, 22050 * 4, 22050 * 4, true);
  auto info = ParseWav(bytes.data(), bytes.size(), true, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->frames, 22050u);
  EXPECT_DOUBLE_EQ(info->lengthSeconds(), 1.0);
  EXPECT_EQ(info->pcm16.size(), 44100u);
  // The data bytes count up from 0, so the first sample is made of 0 and 1, low byte first:
  // 0x0100.
  EXPECT_EQ(info->pcm16[0], 0x0100);
}

TEST(WavReaderTest, DamagedFilesAreRefusedOrCutShortSafely) {
  std::string error;
  // The header claims 16000 bytes but 1000 are present; at 2 bytes a frame that leaves 500 frames.
  auto truncated = Wav(1, 8000, 16, 1000, 16000);
  auto info = ParseWav(truncated.data(), truncated.size(), true, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->frames, 500u) << "only the bytes present count";

  const std::vector<std::vector<std::uint8_t>> bad = {
      {'R', 'I', 'F', 'F'},        // too short
      Wav(1, 8000, 12, 100, 100),  // odd sample size
      Wav(0, 8000, 16, 100, 100),  // no channels
  };
  for (const auto& b : bad) EXPECT_FALSE(ParseWav(b.data(), b.size(), false, &error));
  const auto full = Wav(1, 8000, 16, 0, 0);
  // 12 bytes of RIFF header and 24 of format chunk make 36, so the cut falls exactly where the
  // data chunk would begin.
  const std::vector<std::uint8_t> noData(full.begin(), full.begin() + 36);  // without the data chunk
  EXPECT_FALSE(ParseWav(noData.data(), noData.size(), false, &error));
  EXPECT_EQ(error, "no data chunk");
}

TEST(AudioClipTest, LoadsLengthsOfWaveAndOggByResourcePath) {
  // The assets root is shared by the whole program, so it is saved here and put back at the end
  // for the tests that follow.
  const auto saved = Resources::AssetsRoot();
  const auto root = std::filesystem::temp_directory_path() / "gc_audio_clip_test";
  std::filesystem::create_directories(root / "Resources" / "Sounds");
  const auto wav = Wav(1, 1000, 16, 1500 * 2, 1500 * 2);
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before it is loaded.
  std::ofstream(root / "Resources/Sounds/Door.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<long>(wav.size()));
  // Ogg: an identification page, then a last page whose granule position is 88200 samples.
  std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S', 0,   2, 0, 0, 0, 0, 0,    0,    0,  0, 1,
                                   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0,    1,    30, 1, 'v',
                                   'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0,  0};
  ogg.resize(ogg.size() + 14, 0);
  const std::vector<std::uint8_t> last = {'O', 'g', 'g', 'S', 0, 4, 0x88, 0x58, 0x01, 0, 0, 0, 0, 0,
                                          1,   0,   0,   0,   1, 0, 0,    0,    0,    0, 0, 0, 0};
  ogg.insert(ogg.end(), last.begin(), last.end());
  std::ofstream(root / "Resources/Sounds/Menu.ogg", std::ios::binary)
      .write(reinterpret_cast<const char*>(ogg.data()), static_cast<long>(ogg.size()));
  Resources::SetAssetsRoot(root);

  auto door = AudioClip::Load("Sounds/Door");
  ASSERT_TRUE(door);
  // 1500 frames at 1000 a second make 1.5 s. Neither load names an extension: the path alone finds
  // the .wav here and the .ogg below.
  EXPECT_FLOAT_EQ(door->length, 1.5f);
  EXPECT_EQ(AudioClip::Load("Sounds/Door"), door) << "clips are shared";
  auto menu = AudioClip::Load("Sounds/Menu");
  ASSERT_TRUE(menu);
  EXPECT_FLOAT_EQ(menu->length, 2.0f);
  EXPECT_EQ(menu->channels, 2);
  EXPECT_EQ(AudioClip::Load("Sounds/Missing"), nullptr);
  EXPECT_EQ(AudioClip::Load("../outside"), nullptr);

  Resources::SetAssetsRoot(saved);
  std::filesystem::remove_all(root);
}

}  // namespace
