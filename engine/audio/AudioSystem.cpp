/*
 * Keeps the list of registered sources and the backend they sound through. Update moves on those
 * with a clip or one-shot under way, then has them send their volumes. The backend pointer is set
 * at construction and stays non-null, because a null argument to SetBackend installs a
 * NullAudioBackend.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem* AudioSystem::Get() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::Register(AudioSource* s) { sources_.push_back(s); }

void AudioSystem::Unregister(AudioSource* s) {
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it != sources_.end()) sources_.erase(it);
}

void AudioSystem::SetListenerPause(bool paused) {
  if (paused == listenerPaused) return;
  listenerPaused = paused;
  for (AudioSource* s : sources_) {
    // A source paused on its own is passed over both ways, so lifting the listener pause does not
    // wake it.
    if (s->ignoreListenerPause || s->paused_) continue;
    if (s->playing_) paused ? backend_->Pause(s->voice_) : backend_->Resume(s->voice_);
    for (auto& o : s->oneShots_) paused ? backend_->Pause(o.voice) : backend_->Resume(o.voice);
  }
}

void AudioSystem::Update(float /*deltaTime*/) {
  // Sound runs on real time: pausing the game (time scale) does not slow it.
  const float dt = Time::unscaledDeltaTime();
  // Iterates over a copy, so a Register or Unregister during the pass cannot invalidate the loop.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* s : sources) {
    if (!s->playing_ && s->oneShots_.empty()) continue;  // silent: nothing to advance or to send
    s->Advance(dt, listenerPaused);
    s->SyncVolumes();
  }
}

}  // namespace engine
