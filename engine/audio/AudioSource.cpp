/*
 * Tracks what a source is playing and mirrors each change to the audio backend under a voice id.
 * The main clip has one voice, and each one-shot of known length has an entry of its own. The
 * backend reports nothing back, so Advance moves the clocks and decides when a sound has ended,
 * while SyncVolumes passes on volume changes. A source's own pause and the listener's pause are
 * separate, and a voice sounds only when neither holds it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Null when there is no audio system, so callers check it each time.
AudioSystem* Audio() { return AudioSystem::Get(); }
}  // namespace

float AudioSource::EffectiveVolume() const {
  if (mute) return 0.0f;
  float v = Mathf::Clamp01(volume);
  if (outputAudioMixerGroup) v *= outputAudioMixerGroup->gain();
  if (AudioSystem* a = Audio()) v *= a->listenerVolume;
  return v;
}

// Looks at the source's own pause only: while the listener is paused this stays true.
bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Play() {
  AudioSystem* audio = Audio();
  if (!clip || !audio) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source ('" + gameObject().name() + "')");
    return;
  }
  // Only a restart rewinds. On a stopped source, a position given to SetTime is kept and playback
  // begins there.
  if (playing_) {
    audio->backend().Stop(voice_);
    time_ = 0.0f;  // playing again starts over
  }
  const bool wasPaused = paused_;
  paused_ = false;
  playing_ = true;
  voice_ = audio->NewVoiceId();
  sentVolume_ = EffectiveVolume();
  audio->backend().Play({voice_, clip, time_, sentVolume_, pitch, loop});
  if (wasPaused)
    for (auto& s : oneShots_) audio->backend().Resume(s.voice);
  // The voice has to exist before it can be paused, so it is started first.
  if (audio->listenerPaused && !ignoreListenerPause) audio->backend().Pause(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  AudioSystem* audio = Audio();
  if (!oneShot || !audio || !isActiveAndEnabled()) return;
  const std::uint64_t id = audio->NewVoiceId();
  const float v = EffectiveVolume() * volumeScale;
  audio->backend().Play({id, oneShot, 0.0f, v, pitch, false});
  if (oneShot->length <= 0.0f) return;  // unknown length: the backend plays it out on its own
  // The scale is kept apart from the final volume so that SyncVolumes can work it out again when
  // the source's volume changes.
  oneShots_.push_back({id, std::move(oneShot), 0.0f, volumeScale, v});
  if (paused_ || (audio->listenerPaused && !ignoreListenerPause)) audio->backend().Pause(id);
}

void AudioSource::Pause() {
  AudioSystem* audio = Audio();
  // With nothing playing the flag stays clear, so a later PlayOneShot is not held back.
  if (!audio || paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  if (playing_) audio->backend().Pause(voice_);
  for (auto& s : oneShots_) audio->backend().Pause(s.voice);
}

void AudioSource::UnPause() {
  AudioSystem* audio = Audio();
  if (!audio || !paused_) return;
  paused_ = false;
  if (audio->listenerPaused && !ignoreListenerPause) return;  // resumes with the listener
  if (playing_) audio->backend().Resume(voice_);
  for (auto& s : oneShots_) audio->backend().Resume(s.voice);
}

void AudioSource::StopOneShots() {
  AudioSystem* audio = Audio();
  if (audio)
    for (auto& s : oneShots_) audio->backend().Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::Stop() {
  AudioSystem* audio = Audio();
  if (playing_ && audio) audio->backend().Stop(voice_);
  StopOneShots();
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::SetTime(float seconds) {
  const float length = clip ? clip->length : 0.0f;
  // Held within the clip when its length is known: 5 seconds into a 2 second clip becomes 2. With
  // length 0 there is no upper limit to apply.
  time_ = Mathf::Clamp(seconds, 0.0f, length > 0.0f ? length : seconds);
  AudioSystem* audio = Audio();
  if (!playing_ || !audio) return;
  // Jump by restarting the voice where asked.
  audio->backend().Stop(voice_);
  voice_ = audio->NewVoiceId();
  // Starts at the volume last sent, which keeps sentVolume_ true for the new voice; SyncVolumes
  // corrects any difference.
  audio->backend().Play({voice_, clip, time_, sentVolume_, pitch, loop});
  if (paused_ || (audio->listenerPaused && !ignoreListenerPause)) audio->backend().Pause(voice_);
}

void AudioSource::Advance(float dt, bool listenerPaused) {
  if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
  AudioSystem* audio = Audio();
  // Pitch scales the clock and its sign is dropped: 0.1 seconds at pitch -2 counts as 0.2.
  const float step = dt * std::fabs(pitch);
  if (playing_ && clip) {
    time_ += step;
    const float length = clip->length;
    if (length > 0.0f && time_ >= length) {
      if (loop) {
        // Keeps the remainder, so 2.5 in a 2 second clip becomes 0.5, even if a long step covers
        // several rounds. The backend was told to loop, so its voice runs on.
        time_ = std::fmod(time_, length);
      } else {
        if (audio) audio->backend().Stop(voice_);
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  for (std::size_t i = 0; i < oneShots_.size();) {
    OneShot& s = oneShots_[i];
    s.time += step;
    if (s.time >= s.clip->length) {
      if (audio) audio->backend().Stop(s.voice);
      // Erasing moves the next entry into this slot, so the index must not advance.
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void AudioSource::SyncVolumes() {
  AudioSystem* audio = Audio();
  if (!audio) return;
  const float v = EffectiveVolume();
  // Tiny changes are not sent, but the comparison is with the last volume sent, so slow fades add
  // up and get through.
  if (playing_ && std::fabs(v - sentVolume_) > 1e-4f) {
    sentVolume_ = v;
    audio->backend().SetVolume(voice_, v);
  }
  for (auto& s : oneShots_) {
    const float sv = v * s.volumeScale;
    if (std::fabs(sv - s.sentVolume) > 1e-4f) {
      s.sentVolume = sv;
      audio->backend().SetVolume(s.voice, sv);
    }
  }
}

void AudioSource::OnEnable() {
  if (AudioSystem* a = Audio()) a->Register(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Stopping clears the one-shots, the pause and the position, so enabling again starts from the
  // beginning.
  Stop();
  if (AudioSystem* a = Audio()) a->Unregister(this);
}

bool AudioListener::pause() {
  AudioSystem* a = Audio();
  return a && a->listenerPaused;
}

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* a = Audio()) a->SetListenerPause(paused);
}

float AudioListener::volume() {
  AudioSystem* a = Audio();
  // Full volume when there is no audio system to ask.
  return a ? a->listenerVolume : 1.0f;
}

void AudioListener::SetVolume(float v) {
  if (AudioSystem* a = Audio()) a->listenerVolume = Mathf::Clamp01(v);
}

}  // namespace engine
