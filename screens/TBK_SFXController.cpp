#include "screens/TBK_SFXController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::AudioClip;
using engine::Task;
using Generic::SoundType;

void TBK_SFXController::Awake() {
  if (Instance && Instance.get() != this) {
    engine::DestroyImmediate(&gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  GameManager::Instance().RegisterSFXController(this);
}

void TBK_SFXController::Initialize() { LoadDefaultVolumes(); }

void TBK_SFXController::PlayMusicLoop(SoundType audioType) {
  engine::AudioSource* music = BGAudioSource.get();
  if (!music) return;
  switch (audioType) {
    case SoundType::GamePlayMusic:
      music->clip = GamePlayMusic;
      music->Play();
      break;
    case SoundType::MenusMusic:
      // Every menu screen asks for the menu music on its first frame; only the first request starts it.
      if (Initialized) return;
      Initialized = true;
      music->volume = MenusMusicVolume;
      music->clip = MenusMusic;
      music->Play();
      break;
    default:
      break;
  }
}

void TBK_SFXController::PauseMusicLoop() {
  if (engine::AudioSource* music = BGAudioSource.get()) music->Pause();
}

void TBK_SFXController::ResumMusicLoop() {
  if (engine::AudioSource* music = BGAudioSource.get()) music->UnPause();
}

void TBK_SFXController::StopMusicLoop() {
  Initialized = false;
  if (engine::AudioSource* music = BGAudioSource.get()) music->Stop();
}

void TBK_SFXController::CrossFadeMusicLoop(SoundType audioType) {
  std::shared_ptr<AudioClip> next;
  if (audioType == SoundType::GamePlayMusic) {
    next = GamePlayMusic;
    Initialized = false;  // back in the menus, the menu music starts again from its beginning
  } else if (audioType == SoundType::MenusMusic) {
    next = MenusMusic;
  }
  StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::Out, next));
}

Task TBK_SFXController::FadeSwitchAudio(float timer, FadeType fadeType, std::shared_ptr<AudioClip> clip) {
  // The old music falls from where it plays to silence; the new one rises from silence to
  // GamePlayVolume. Ending the old one at GamePlayVolume and then cutting it would be a jump.
  const engine::AudioSource* channel = BGAudioSource.get();
  const float start = fadeType == FadeType::In ? 0.0f : (channel ? channel->volume : 1.0f);
  const float end = fadeType == FadeType::In ? GamePlayVolume : 0.0f;
  float progress = 0.0f;
  do {
    // Real frame time: the fade runs on while the game is paused at a tiny time scale.
    const float frame = engine::Time::unscaledDeltaTime();
    // A duration of zero (or less) would never advance; it ends the fade at once instead.
    const float advance = timer > 0.0f ? frame / timer : 2.0f;
    progress += advance;
    if (engine::AudioSource* music = BGAudioSource.get())
      music->volume = start + (end - start) * engine::Mathf::Clamp01(progress);
    if (timer > 0.0f) co_await engine::WaitForSecondsRealtime{advance};
  } while (progress <= 1.0f);

  if (fadeType != FadeType::Out) co_return;
  if (engine::AudioSource* music = BGAudioSource.get()) {
    if (clip) {
      music->clip = clip;
      music->Play();
    } else {
      music->Stop();  // nothing to fade in to: the old music must not go on under the new fade
    }
  }
  StartCoroutine(FadeSwitchAudio(SoundFadeDuration, FadeType::In, clip));
}

void TBK_SFXController::PlaySingleSFX(SoundType audioType) {
  engine::AudioSource* effects = SFXAudioSource.get();
  if (!effects) return;
  std::shared_ptr<AudioClip> next;
  switch (audioType) {
    case SoundType::GameSplash:
      next = SplashScreen;
      break;
    case SoundType::LevelComplete:
      next = LevelComplete;
      break;
    case SoundType::LevelFailed:
      next = LevelFailed;
      break;
    case SoundType::ButtonPressed:
      next = ButtonPress;
      break;
    case SoundType::CountDown:
      next = CountDown;
      break;
    case SoundType::VirtualItemPurchased:
      next = VirtualItemPurchase;
      break;
    case SoundType::MenusMusic:
    case SoundType::GamePlayMusic:
      // Music types have no effect clip: the channel replays whatever it holds.
      effects->Play();
      return;
  }
  if (!next) {
    engine::Debug::LogWarning("TBK_SFXController: no clip assigned for " + Generic::ToString(audioType));
    effects->Stop();
    return;
  }
  effects->clip = next;
  effects->Play();  // restarts the channel, cutting the effect still playing
}

void TBK_SFXController::SetMusicVolume(float volume) { SetMixerFloat(kMusicVolumeParameter, volume); }

void TBK_SFXController::SetSFXVolume(float volume) { SetMixerFloat(kSFXVolumeParameter, volume); }

void TBK_SFXController::LoadDefaultVolumes() {
  const auto save = Generic::SaveData::Instance;
  if (!save) {
    engine::Debug::LogWarning("TBK_SFXController: no save record loaded; volumes left as they are");
    return;
  }
  SetMixerFloat(kMusicVolumeParameter, StoredVolume(save->MusicVolume));
  SetMixerFloat(kSFXVolumeParameter, StoredVolume(save->SFXVolume));
}

float TBK_SFXController::StoredVolume(float stored) {
  if (std::isnan(stored)) return Generic::SaveData{}.MusicVolume;
  return std::clamp(stored, 0.0f, 1.0f);
}

void TBK_SFXController::SetMixerFloat(const char* parameter, float value) {
  if (!SoundMixer) {
    engine::Debug::LogWarning(std::string("TBK_SFXController: no mixer to set ") + parameter);
    return;
  }
  SoundMixer->SetFloat(parameter, value);
}

}  // namespace PelkoLabs::Tobok::Controllers
