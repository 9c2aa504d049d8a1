/*
 * Finds sound files, reads their format and length, and keeps one shared clip per file. Load turns
 * a resource path into a file and hands it to FromFile, which consults the cache before it reads
 * anything. Clips from Create have no file and never enter the cache.
 */
#include "engine/audio/AudioClip.h"

#include <cctype>
#include <map>

#include "engine/audio/OggReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Built on first use, so it is ready even when called during static initialisation. It holds
// shared pointers and nothing here removes them, so a cached clip outlives its users.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  // Normalising is purely textual: "a/./b.wav" and "a/b.wav" share an entry, but a symbolic link
  // to the same file gets its own.
  const std::string key = file.lexically_normal().string();
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  auto clip = std::make_shared<AudioClip>();
  clip->name = file.stem().string();
  clip->file = file;
  std::string error;
  const std::string ext = Lower(file.extension().string());
  if (ext == ".wav") {
    auto info = ReadWav(file, false, &error);
    if (!info) {
      Debug::LogWarning("AudioClip: cannot read '" + file.string() + "': " + error);
      return nullptr;
    }
    clip->frequency = info->sampleRate;
    clip->channels = info->channels;
    clip->samples = info->frames;
    clip->length = static_cast<float>(info->lengthSeconds());
  } else if (ext == ".ogg") {
    auto info = ReadOggVorbisInfo(file, &error);
    if (info) {
      clip->frequency = info->sampleRate;
      clip->channels = info->channels;
      clip->length = static_cast<float>(info->lengthSeconds);
      // Adding 0.5 rounds to the nearest sample, so a product of 22049.9999 gives 22050 and not
      // 22049.
      clip->samples = static_cast<std::uint64_t>(info->lengthSeconds * info->sampleRate + 0.5);
    } else {
      // The backend may still play it; only the end of playback is unknown here.
      Debug::LogWarning("AudioClip: length of '" + file.string() + "' unknown: " + error);
    }
  } else {
    Debug::LogWarning("AudioClip: '" + file.string() + "' is neither WAVE nor Ogg");
    return nullptr;
  }
  // Failures returned earlier and are not remembered, so a later call tries the file again. An Ogg
  // clip of unknown length is cached with length 0.
  Cache()[key] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  if (!Resources::IsSafeResourcePath(resourcePath)) {
    Debug::LogWarning("AudioClip: refusing resource path '" + resourcePath + "'");
    return nullptr;
  }
  // With an error code the file checks do not throw; a failed check counts as no file.
  std::error_code ec;
  // The authored folder first, then what the build made.
  for (const auto& root : {Resources::AssetsRoot(), Resources::GeneratedAssetsRoot()}) {
    for (const char* ext : {".wav", ".ogg"}) {
      const auto file = root / "Resources" / (resourcePath + ext);
      if (std::filesystem::is_regular_file(file, ec)) return FromFile(file);
    }
    if (const auto direct = root / resourcePath; std::filesystem::is_regular_file(direct, ec)) return FromFile(direct);
  }
  Debug::LogWarning("AudioClip: no sound at '" + resourcePath + "'");
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::uint64_t samples, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples = samples;
  clip->channels = channels > 0 ? channels : 1;
  clip->frequency = frequency > 0 ? frequency : 44100;
  // Uses the corrected frequency, so it never divides by zero: 22050 samples at frequency 0 become
  // 0.5 seconds at 44100.
  clip->length = static_cast<float>(static_cast<double>(samples) / clip->frequency);
  return clip;
}

// Reads the file anew on each call and keeps nothing in the clip.
std::vector<std::int16_t> AudioClip::LoadPcm16() const {
  if (file.empty() || Lower(file.extension().string()) != ".wav") return {};
  auto info = ReadWav(file, true, nullptr);
  return info ? info->pcm16 : std::vector<std::int16_t>{};
}

}  // namespace engine
