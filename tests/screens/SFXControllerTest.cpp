// The sound controller: cross-fades on real time, the menu music kept across menu screens, the
// effects channel, the mixer volumes and the single instance.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/screens/ScreensFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Generic::SoundType;

namespace gc_screens_test {
namespace {

// Checks the sound controller through its two channels, music and effects, and through the calls
// reaching a recording audio backend. Simulated time is advanced in frames, so playback positions
// and fade lengths can be compared with exact expectations. The number of times a clip was started
// tells a track that played on from one that was restarted. Initialized is the state that links
// the tests: while it is set, a repeated request for the menu music does nothing, and a cross-fade
// or a stop clears it.
class SFXControllerTest : public ScreensTest {};

// ---------------------------------------------------------------- cross-fades

struct FadeCase {
  const char* name;
  // Speed of game time during the fade; 0 freezes it, and the fade must still finish.
  float timeScale;
  // The configured length, which for values under a second is shorter than the time a half really
  // takes.
  float fadeDuration;
  // Seconds of real time each half of the fade takes. Waits end on frame boundaries, so a half can
  // run up to half a frame per round longer than its nominal length.
  double minHalf, maxHalf;
};

// Joins the sound fixture with a parameter, so one test body runs for each fade case.
class CrossFade : public SFXControllerTest, public ::testing::WithParamInterface<FadeCase> {};

// Follows the fade through both halves: the menu music sinks to silence, the clip is switched, and
// the gameplay music rises to its own volume. All times are measured on unscaled time, since the
// slowed and frozen cases would show little or no game time.
TEST_P(CrossFade, RunsOnRealTimeAndEndsOnTheGameplayMusicAtItsVolume) {
  const FadeCase& c = GetParam();
  TBK_SFXController& sound = Sound();
  sound.SoundFadeDuration = c.fadeDuration;
  sound.PlayMusicLoop(SoundType::MenusMusic);
  world.RunFor(0.5);
  Time::SetTimeScale(c.timeScale);
  const double start = world.time().unscaledTime;

  sound.CrossFadeMusicLoop(SoundType::GamePlayMusic);
  EXPECT_FALSE(sound.Initialized) << "back in the menus the menu music starts again";
  const float menuVolume = Music().volume;
  // Stops in the middle of the first half, about 0.48 seconds in for the Playing case, where the
  // old track must be quieter but still audible.
  world.RunFor(c.minHalf * 0.5);
  EXPECT_EQ(ClipName(Music()), "MenusMusic");
  EXPECT_LT(Music().volume, menuVolume);
  EXPECT_GT(Music().volume, 0.0f);

  // The old music reaches silence before the new one starts: no jump at the switch.
  float lastOldVolume = Music().volume;
  // The condition is evaluated as frames pass and keeps the latest volume of the old clip, so when
  // the clip changes lastOldVolume holds the final value before the switch.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        if (ClipName(Music()) == "GamePlayMusic") return true;
        lastOldVolume = Music().volume;
        return false;
      },
      5.0));
  EXPECT_FLOAT_EQ(lastOldVolume, 0.0f) << "the outgoing track fades to silence";
  const double switched = world.time().unscaledTime - start;
  EXPECT_GE(switched, c.minHalf);
  EXPECT_LE(switched, c.maxHalf);
  EXPECT_TRUE(Music().isPlaying());
  // One frame into the second half the volume must still be below a fifth of its goal; starting at
  // full volume would fail here.
  world.Step();
  EXPECT_LT(Music().volume, 0.2f * sound.GamePlayVolume) << "the new music rises from silence";

  // No running task means the fade has ended by itself. The limit is the longest allowed half plus
  // a margin, 1.7 seconds for the Playing case.
  ASSERT_TRUE(world.RunUntil([&] { return world.RunningTaskCount() == 0; }, c.maxHalf + 0.1))
      << "both halves end in bounded real time";
  // Subtracting the start and the first half leaves the length of the second half alone.
  EXPECT_GE(world.time().unscaledTime - start - switched, c.minHalf);
  EXPECT_FLOAT_EQ(Music().volume, sound.GamePlayVolume);
  // The gameplay clip is started once at the switch and not again while its volume rises.
  EXPECT_EQ(PlayCount("GamePlayMusic"), 1);
}

// A fade below one second still takes about one second per half: each round waits as long as the
// progress it made, which is more than a frame.
INSTANTIATE_TEST_SUITE_P(Durations, CrossFade,
                         ::testing::Values(FadeCase{"Playing", 1.0f, 0.5f, 0.95, 1.6},
                                           FadeCase{"Paused", 0.01f, 0.5f, 0.95, 1.6},
                                           FadeCase{"PausedLongFade", 0.01f, 2.0f, 1.95, 2.2},
                                           FadeCase{"Frozen", 0.0f, 1.5f, 1.45, 1.7}),
                         [](const auto& info) { return std::string(info.param.name); });

// LevelComplete has no music loop, so the old track fades out and nothing follows it on the music
// channel.
TEST_F(SFXControllerTest, CrossFadeToAnotherTypeEndsTheMusic) {
  TBK_SFXController& sound = Sound();
  sound.PlayMusicLoop(SoundType::MenusMusic);
  sound.CrossFadeMusicLoop(SoundType::LevelComplete);
  world.RunFor(3.0);
  EXPECT_FALSE(Music().isPlaying());
}

TEST_F(SFXControllerTest, CrossFadeSurvivesTheSceneLoadItRunsAcross) {
  TBK_SFXController& sound = Sound();
  sound.PlayMusicLoop(SoundType::MenusMusic);
  sound.CrossFadeMusicLoop(SoundType::GamePlayMusic);
  // Short enough to be inside the first half, so the scene load lands in the middle of the fade.
  world.RunFor(0.3);
  SceneManager::LoadScene("MainMenu");
  world.RunFor(3.0);
  ASSERT_TRUE(TBK_SFXController::Instance);
  // The fade runs on the controller, so it can only finish if the same object outlives the scene
  // it started in.
  EXPECT_EQ(TBK_SFXController::Instance.get(), &sound);
  EXPECT_EQ(ClipName(Music()), "GamePlayMusic");
  EXPECT_FLOAT_EQ(Music().volume, sound.GamePlayVolume);
}

// ---------------------------------------------------------------- music loops

// Stands in for a menu screen: asks for the menu music on its first frame, as every menu does.
class MenuScreenMusic : public Component {
 public:
  void Start() override {
    // The availability check comes first because Instance is empty when no controller exists.
    if (GameManager::Instance().IsSFXControllerAvailable())
      TBK_SFXController::Instance->PlayMusicLoop(SoundType::MenusMusic);
  }
};

// Registers two small menu scenes that each build their own sound objects. Every move between them
// brings in a second controller, which has to give way to the one already playing.
class MenuMusicTest : public SFXControllerTest {
 protected:
  void SetUp() override {
    SFXControllerTest::SetUp();
    for (const char* name : {"TestMenuA", "TestMenuB"})
      SceneManager::Register(name, [] {
        content::screens::AddSoundAndSettings();
        GameObject::Create("menu")->AddComponent<MenuScreenMusic>();
      });
  }
  void Open(const char* scene) {
    SceneManager::LoadScene(scene);
    // Gives each opened scene one second of playback, the unit behind the expected track positions
    // below.
    world.RunFor(1.0);
  }
};

TEST_F(MenuMusicTest, MenuMusicRunsOnAcrossMenuScreensAndRestartsAfterGameplay) {
  Open("TestMenuA");
  TBK_SFXController* sound = TBK_SFXController::Instance.get();
  ASSERT_NE(sound, nullptr);
  Open("TestMenuB");
  Open("TestMenuA");
  EXPECT_EQ(TBK_SFXController::Instance.get(), sound) << "the first controller lives on, later copies removed";
  EXPECT_EQ(FindObjectsOfType<TBK_SFXController>(true).size(), 1u);
  EXPECT_EQ(PlayCount("MenusMusic"), 1) << "menu screens must not restart the menu music";
  // Three scenes at one second each give a position of 3. A restart on the last screen would show
  // about 1.
  EXPECT_NEAR(Music().time(), 3.0f, 0.05f);
  EXPECT_FLOAT_EQ(Music().volume, sound->MenusMusicVolume);

  sound->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  // Long enough for both halves of the fade, so the menu is reopened with the gameplay music
  // settled.
  world.RunFor(3.0);
  Open("TestMenuB");
  EXPECT_EQ(PlayCount("MenusMusic"), 2) << "after gameplay the menu music starts again";
  EXPECT_EQ(ClipName(Music()), "MenusMusic");
  // One second has passed since this scene was opened, so the track began anew with it.
  EXPECT_NEAR(Music().time(), 1.0f, 0.05f) << "from its beginning";
  EXPECT_FLOAT_EQ(Music().volume, sound->MenusMusicVolume);
}

TEST_F(SFXControllerTest, StoppingTheMusicLetsTheMenuMusicStartAgain) {
  TBK_SFXController& sound = Sound();
  sound.PlayMusicLoop(SoundType::MenusMusic);
  world.RunFor(1.0);
  sound.StopMusicLoop();
  EXPECT_FALSE(Music().isPlaying());
  // The cleared flag is what lets the next request start the menu music; otherwise it would be
  // taken as already playing.
  EXPECT_FALSE(sound.Initialized);
  sound.PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(PlayCount("MenusMusic"), 2);
}

TEST_F(SFXControllerTest, PauseAndResumeContinueWhereTheMusicStopped) {
  TBK_SFXController& sound = Sound();
  sound.PlayMusicLoop(SoundType::GamePlayMusic);
  world.RunFor(1.0);
  sound.PauseMusicLoop();
  world.RunFor(2.0);
  EXPECT_FALSE(Music().isPlaying());
  sound.ResumMusicLoop();
  world.RunFor(0.5);
  EXPECT_TRUE(Music().isPlaying());
  // One second before the pause and half a second after it give 1.5. The two paused seconds do not
  // count, or the position would be near 3.5.
  EXPECT_NEAR(Music().time(), 1.5f, 0.05f);
  // Resuming continues the same playback and does not count as a new start.
  EXPECT_EQ(PlayCount("GamePlayMusic"), 1);
}

TEST_F(SFXControllerTest, GameplayMusicKeepsTheChannelVolumeAndOtherTypesPlayNoMusic) {
  TBK_SFXController& sound = Sound();
  // A volume that differs from the usual settings, so any write to it would show. Started
  // directly, the gameplay music leaves it alone, whereas a cross-fade ends on GamePlayVolume.
  Music().volume = 0.3f;
  sound.PlayMusicLoop(SoundType::GamePlayMusic);
  EXPECT_FLOAT_EQ(Music().volume, 0.3f);
  EXPECT_TRUE(Music().loop);
  // Silences the channel first, so a track heard in the loop could only come from the type under
  // test.
  sound.StopMusicLoop();
  for (SoundType t : {SoundType::GameSplash, SoundType::LevelComplete, SoundType::ButtonPressed}) {
    sound.PlayMusicLoop(t);
    EXPECT_FALSE(Music().isPlaying()) << PelkoLabs::Tobok::Generic::ToString(t);
  }
}

// ---------------------------------------------------------------- effects

struct EffectCase {
  SoundType type;
  // Spelled out because clip and type names differ in places: ButtonPressed plays ButtonPress, and
  // VirtualItemPurchased plays VirtualItemPurchase.
  const char* clip;
};

class Effect : public SFXControllerTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(Effect, PlaysItsClipOnTheEffectsChannel) {
  Sound().PlaySingleSFX(GetParam().type);
  EXPECT_EQ(ClipName(Effects()), GetParam().clip);
  EXPECT_TRUE(Effects().isPlaying());
  // Effects have their own channel, so playing one must not start the music channel.
  EXPECT_FALSE(Music().isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Types, Effect,
                         ::testing::Values(EffectCase{SoundType::GameSplash, "GameSplash"},
                                           EffectCase{SoundType::LevelComplete, "LevelComplete"},
                                           EffectCase{SoundType::LevelFailed, "LevelFailed"},
                                           EffectCase{SoundType::ButtonPressed, "ButtonPress"},
                                           EffectCase{SoundType::CountDown, "CountDown"},
                                           EffectCase{SoundType::VirtualItemPurchased, "VirtualItemPurchase"}));

// The effects channel holds one clip at a time, so a new effect replaces the one still sounding.
TEST_F(SFXControllerTest, ButtonPressCutsTheLevelCompleteSound) {
  TBK_SFXController& sound = Sound();
  sound.PlaySingleSFX(SoundType::LevelComplete);
  world.RunFor(0.3);
  sound.PlaySingleSFX(SoundType::ButtonPressed);
  EXPECT_EQ(ClipName(Effects()), "ButtonPress");
  // The click is over within this time. If the level-complete sound had gone on or come back, the
  // channel would still be playing.
  world.RunFor(0.2);
  EXPECT_FALSE(Effects().isPlaying()) << "only the short click was left on the channel";
  EXPECT_EQ(PlayCount("LevelComplete"), 1);
}

TEST_F(SFXControllerTest, MusicTypesReplayTheEffectTheChannelHolds) {
  TBK_SFXController& sound = Sound();
  sound.PlaySingleSFX(SoundType::CountDown);
  world.RunFor(0.5);
  // A music type brings no clip of its own to this channel, so the clip it already holds is
  // started again from there, which raises the CountDown count to 2.
  sound.PlaySingleSFX(SoundType::GamePlayMusic);
  EXPECT_EQ(ClipName(Effects()), "CountDown");
  EXPECT_EQ(PlayCount("CountDown"), 2);
  EXPECT_EQ(PlayCount("GamePlayMusic"), 0);
}

TEST_F(SFXControllerTest, MissingClipSilencesTheChannelAndSaysWhich) {
  TBK_SFXController& sound = Sound();
  // Something must be playing first, or the silence checked below would prove nothing.
  sound.PlaySingleSFX(SoundType::LevelComplete);
  sound.LevelFailed = nullptr;
  LogCapture log;
  sound.PlaySingleSFX(SoundType::LevelFailed);
  EXPECT_FALSE(Effects().isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip assigned for LevelFailed"));
}

// ---------------------------------------------------------------- volumes

TEST_F(SFXControllerTest, SavedVolumesReachTheMixerAndTheChannels) {
  SaveData::Instance->MusicVolume = 0.3f;
  SaveData::Instance->SFXVolume = 0.6f;
  TBK_SFXController& sound = Sound();
  // Called after the record is changed, so the saved volumes are the ones applied.
  sound.Initialize();
  // Starts outside the volume range, so a value that was never read cannot look like a result.
  float music = -1, effects = -1;
  ASSERT_TRUE(sound.SoundMixer->GetFloat("MusicVolume", music));
  ASSERT_TRUE(sound.SoundMixer->GetFloat("SFXVolume", effects));
  // The mixer parameter holds the saved value from 0 to 1 as it is, with no conversion on the way.
  EXPECT_FLOAT_EQ(music, 0.3f);
  EXPECT_FLOAT_EQ(effects, 0.6f);
  EXPECT_NEAR(Music().EffectiveVolume(), 0.3f, 1e-4f);
  EXPECT_NEAR(Effects().EffectiveVolume(), 0.6f, 1e-4f);
}

TEST_F(SFXControllerTest, EffectsVolumeScalesAPlayingEffectAndLeavesTheMusic) {
  TBK_SFXController& sound = Sound();
  sound.PlayMusicLoop(SoundType::MenusMusic);
  sound.PlaySingleSFX(SoundType::LevelComplete);
  // Lets the calls from starting both sounds reach the backend before the list is cleared.
  world.Step();
  AudioCalls().clear();
  sound.SetSFXVolume(0.25f);
  // The volume change is passed to the backend during the next frame.
  world.Step();
  // Guards the back() below, which needs at least one call.
  ASSERT_FALSE(AudioCalls().empty());
  const auto& call = AudioCalls().back();
  EXPECT_EQ(call.kind, gc_test::RecordingAudioBackend::Kind::Volume);
  EXPECT_NEAR(call.value, 0.25f, 1e-4f) << "the playing effect follows the slider";
  EXPECT_EQ(AudioCalls().size(), 1u) << "the music is not touched";
  EXPECT_NEAR(Music().EffectiveVolume(), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(SaveData::Instance->SFXVolume, 1.0f) << "setting a volume does not store it";

  sound.SetMusicVolume(0.0f);
  EXPECT_FLOAT_EQ(Music().EffectiveVolume(), 0.0f);
}

TEST_F(SFXControllerTest, WithoutASaveRecordVolumesStayAndAWarningIsLogged) {
  TBK_SFXController& sound = Sound();
  // Gives the mixer a value that is not the default of 1, so falling back to defaults would be
  // noticed.
  sound.SetMusicVolume(0.4f);
  // Removes the record altogether; loading the volumes must then warn and leave the mixer at 0.4.
  SaveData::Instance.reset();
  LogCapture log;
  sound.LoadDefaultVolumes();
  float music = -1;
  sound.SoundMixer->GetFloat("MusicVolume", music);
  EXPECT_FLOAT_EQ(music, 0.4f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no save record"));
}

// ---------------------------------------------------------------- clips

TEST_F(SFXControllerTest, EveryClipIsASynthesisedMonoFileOfAFewSeconds) {
  TBK_SFXController& sound = Sound();
  // The table holds pointers to the controller's own clip members, so it copies no ownership and
  // is valid only while the controller lives.
  const std::pair<const char*, const std::shared_ptr<AudioClip>*> clips[] = {
      {"GameSplash", &sound.SplashScreen},     {"MenusMusic", &sound.MenusMusic},
      {"GamePlayMusic", &sound.GamePlayMusic}, {"LevelComplete", &sound.LevelComplete},
      {"LevelFailed", &sound.LevelFailed},     {"CountDown", &sound.CountDown},
      {"ButtonPress", &sound.ButtonPress},     {"VirtualItemPurchase", &sound.VirtualItemPurchase},
  };
  for (const auto& [name, clip] : clips) {
    SCOPED_TRACE(name);
    // Tests the clip itself, not the table's pointer, because the checks below dereference it.
    ASSERT_TRUE(*clip);
    EXPECT_EQ((*clip)->name, name);
    EXPECT_EQ((*clip)->channels, 1);
    EXPECT_EQ((*clip)->frequency, 22050);
    EXPECT_GT((*clip)->length, 0.05f);
    EXPECT_LE((*clip)->length, 8.0f);
    const auto pcm = (*clip)->LoadPcm16();
    // With one channel a sample is one value, so the decoded size must equal the stated sample
    // count.
    ASSERT_EQ(pcm.size(), (*clip)->samples);
    // 16-bit samples peak at 32767, so 8000 asks for about a quarter of full scale.
    EXPECT_GT(*std::max_element(pcm.begin(), pcm.end()), 8000) << "audible, not silence";
  }
  // The loops are whole bars, so they repeat without a jump.
  EXPECT_FLOAT_EQ(sound.MenusMusic->length, 8.0f);
  EXPECT_FLOAT_EQ(sound.GamePlayMusic->length, 8.0f);
}

// ---------------------------------------------------------------- single instance

TEST_F(SFXControllerTest, SecondControllerRemovesItselfAndTheFirstStaysRegistered) {
  TBK_SFXController& first = Sound();
  EXPECT_TRUE(GameManager::Instance().IsSFXControllerAvailable());
  GameObject* second = Instantiate(*Resources::LoadPrefab(content::screens::kSFXControllerPath));
  // The reference notices when its object is destroyed and then tests false, which the raw pointer
  // could not show.
  Ref<GameObject> secondRef = second;
  EXPECT_FALSE(secondRef) << "removed at once, not at the end of the frame";
  EXPECT_EQ(TBK_SFXController::Instance.get(), &first);
  EXPECT_TRUE(GameManager::Instance().IsSFXControllerAvailable());
  EXPECT_EQ(FindObjectsOfType<TBK_SFXController>(true).size(), 1u);
  // The two sources left are the first controller's music and effects channels.
  EXPECT_EQ(FindObjectsOfType<AudioSource>(true).size(), 2u) << "the copy's channels went with it";
}

TEST_F(SFXControllerTest, AvailabilityEndsWithTheController) {
  // Makes sure a controller exists, so there is one to destroy.
  Sound();
  DestroyImmediate(&TBK_SFXController::Instance->gameObject());
  EXPECT_FALSE(GameManager::Instance().IsSFXControllerAvailable());
  // Instance empties itself with the object, so code that tests it first does not reach a
  // destroyed controller.
  EXPECT_FALSE(TBK_SFXController::Instance);
}

}  // namespace
}  // namespace gc_screens_test
