#include "frontend/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "frontend/audio/QuietStderr.h"

namespace frontend {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  // Only the game's own line about a missing device, not the libraries' many.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  Uint16 format = 0;
  Mix_QuerySpec(&b->frequency_, &format, &b->channels_);
  b->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(b->mixChannels_);
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto it = voices_.begin(); it != voices_.end();) {
    auto next = std::next(it);
    Release(it);
    it = next;
  }
  for (auto& [clip, d] : decoded_)
    if (d.chunk) Mix_FreeChunk(d.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || clip->file.empty()) return nullptr;  // clips made in code are silence
  auto it = decoded_.find(clip.get());
  if (it != decoded_.end() && it->second.owner.expired()) {
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    decoded_.erase(it);
    it = decoded_.end();
  }
  if (it == decoded_.end()) {
    Decoded d;
    d.owner = clip;
    d.chunk = Mix_LoadWAV(clip->file.string().c_str());
    if (!d.chunk) engine::Debug::LogWarning("Audio: cannot decode '" + clip->file.string() + "': " + Mix_GetError());
    it = decoded_.emplace(clip.get(), d).first;
  }
  return it->second.chunk;
}

MixerAudioBackend::Voice* MixerAudioBackend::Live(std::uint64_t voiceId) {
  auto it = voices_.find(voiceId);
  if (it == voices_.end()) return nullptr;
  const int ch = it->second.channel;
  if (ch < 0 || Mix_GetChunk(ch) != it->second.chunk || (!Mix_Playing(ch) && !Mix_Paused(ch))) {
    Release(it);
    return nullptr;
  }
  return &it->second;
}

void MixerAudioBackend::Release(std::unordered_map<std::uint64_t, Voice>::iterator it) {
  Voice& v = it->second;
  if (v.ownsView && v.chunk) {
    // The view must not be freed while its channel still mixes it.
    if (v.channel >= 0 && Mix_GetChunk(v.channel) == v.chunk) Mix_HaltChannel(v.channel);
    Mix_FreeChunk(v.chunk);
  }
  voices_.erase(it);
}

void MixerAudioBackend::Sweep() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    auto next = std::next(it);
    const int ch = it->second.channel;
    if (ch < 0 || Mix_GetChunk(ch) != it->second.chunk || (!Mix_Playing(ch) && !Mix_Paused(ch))) Release(it);
    it = next;
  }
}

void MixerAudioBackend::Play(const engine::AudioVoice& voice) {
  Sweep();
  if (auto it = voices_.find(voice.id); it != voices_.end()) Release(it);
  Mix_Chunk* chunk = ChunkFor(voice.clip);
  if (!chunk) return;
  Voice v;
  v.chunk = chunk;
  // A loop starts over from the clip's beginning: SDL_mixer cannot chain a tail and a loop
  // without a call from its mixing thread, and looping only the tail would sound broken.
  if (voice.startTime > 0.0f && !voice.loop) {
    // Start part-way: a chunk that views the decoded samples from the first whole frame there.
    const auto frameBytes = static_cast<Uint32>(channels_ * bytesPerSample_);
    const auto frames = static_cast<Uint32>(std::floor(voice.startTime * static_cast<float>(frequency_)));
    const Uint32 offset = std::min(chunk->alen / frameBytes, frames) * frameBytes;
    if (offset >= chunk->alen) return;  // past the end: nothing left to hear
    v.chunk = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    v.ownsView = v.chunk != nullptr;
    if (!v.chunk) return;
  }
  int ch = Mix_PlayChannel(-1, v.chunk, voice.loop ? -1 : 0);
  if (ch < 0) {
    // Every channel is busy: make room rather than drop the sound.
    mixChannels_ *= 2;
    Mix_AllocateChannels(mixChannels_);
    ch = Mix_PlayChannel(-1, v.chunk, voice.loop ? -1 : 0);
  }
  if (ch < 0) {
    if (v.ownsView) Mix_FreeChunk(v.chunk);
    return;
  }
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  v.channel = ch;
  voices_[voice.id] = v;
}

void MixerAudioBackend::Stop(std::uint64_t voiceId) {
  if (Voice* v = Live(voiceId)) Mix_HaltChannel(v->channel);
  if (auto it = voices_.find(voiceId); it != voices_.end()) Release(it);
}

void MixerAudioBackend::Pause(std::uint64_t voiceId) {
  if (Voice* v = Live(voiceId)) Mix_Pause(v->channel);
}

void MixerAudioBackend::Resume(std::uint64_t voiceId) {
  if (Voice* v = Live(voiceId)) Mix_Resume(v->channel);
}

void MixerAudioBackend::SetVolume(std::uint64_t voiceId, float volume) {
  if (Voice* v = Live(voiceId))
    Mix_Volume(v->channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

int MixerAudioBackend::playingVoices() const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    if (v.channel >= 0 && Mix_GetChunk(v.channel) == v.chunk && Mix_Playing(v.channel)) ++n;
  return n;
}

}  // namespace frontend
