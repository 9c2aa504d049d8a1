#pragma once
// The one sound player of the game: a looping music channel (menu or gameplay music, cross-faded
// on real time so that a paused game still completes the fade), an effects channel for the kit's
// short sounds, and a mixer whose "MusicVolume" and "SFXVolume" follow the save record. Lives
// across scene loads; a second instance removes itself when it wakes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ContextRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

class TBK_SFXController : public engine::Component {
 public:
  enum class FadeType { In = 0, Out = 1 };

  static constexpr const char* kMusicVolumeParameter = "MusicVolume";
  static constexpr const char* kSFXVolumeParameter = "SFXVolume";

  static inline engine::ContextRef<TBK_SFXController> Instance;

  float SoundFadeDuration = 0.5f;
  std::shared_ptr<engine::AudioClip> SplashScreen;
  std::shared_ptr<engine::AudioClip> MenusMusic;
  std::shared_ptr<engine::AudioClip> GamePlayMusic;
  float MenusMusicVolume = 1.0f;
  float GamePlayVolume = 1.0f;
  std::shared_ptr<engine::AudioClip> LevelComplete;
  std::shared_ptr<engine::AudioClip> LevelFailed;
  std::shared_ptr<engine::AudioClip> CountDown;
  std::shared_ptr<engine::AudioClip> ButtonPress;
  std::shared_ptr<engine::AudioClip> VirtualItemPurchase;
  engine::Ref<engine::AudioSource> BGAudioSource;
  engine::Ref<engine::AudioSource> SFXAudioSource;
  std::shared_ptr<engine::AudioMixer> SoundMixer;
  // The menu music is playing: further requests for it leave it running.
  bool Initialized = false;

  void Awake() override;

  // Applies the saved volumes; the splash screen calls it once.
  void Initialize();

  void PlayMusicLoop(Generic::SoundType audioType);
  void PauseMusicLoop();
  void ResumMusicLoop();
  void StopMusicLoop();
  // Fades the current music out and the next one in, on real time.
  void CrossFadeMusicLoop(Generic::SoundType audioType);

  // Plays one effect on the effects channel, cutting the one still playing there.
  void PlaySingleSFX(Generic::SoundType audioType);

  // Mixer values 0..1 as they come from the sliders; nothing is saved here.
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);
  void LoadDefaultVolumes();
  // A volume read from the save record, within the sliders' 0..1 (a NaN is the default, 1): the
  // mixer must never get more, or less, than the slider can show.
  static float StoredVolume(float stored);

  // One half of a cross-fade; an Out fade starts the clip and its In fade when it ends.
  engine::Task FadeSwitchAudio(float timer, FadeType fadeType, std::shared_ptr<engine::AudioClip> clip);

 private:
  void SetMixerFloat(const char* parameter, float value);
};

}  // namespace PelkoLabs::Tobok::Controllers
