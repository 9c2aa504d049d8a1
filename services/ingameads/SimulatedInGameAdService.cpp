/*
 * Dresses placement surfaces with one shared picture and plays audio ads, all without a network.
 * Placements may register before or after the start: Init fills those already waiting, and later
 * ones are filled as they are added. The list holds references that read as empty once their
 * object is destroyed, so they are tested before use and swept out when the list changes.
 */
#include "services/ingameads/SimulatedInGameAdService.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture.h"
#include "services/ingameads/InGameAdPlacement.h"

namespace services {

void SimulatedInGameAdService::SetMainCamera(engine::Camera* camera) { camera_ = camera; }

void SimulatedInGameAdService::Init() {
  // A second start would clone the material of every surface again.
  if (initialized_) return;
  initialized_ = true;
  engine::Debug::Log(std::string("In-game ads: started (COPPA ") + (coppa_ ? "on" : "off") +
                     ", consent dialog " + (allowConsentDialog_ ? "allowed" : "not allowed") + ")");
  for (auto& placement : placements_)
    if (placement) Fill(*placement);
}

const std::shared_ptr<engine::Texture>& SimulatedInGameAdService::adPicture() {
  // Drawn at the first request, then shared by all placements.
  if (picture_) return picture_;
  // A billboard poster: a warm gradient, a white frame and three bars where a product would be.
  constexpr int w = 256, h = 128;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      const bool frame = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
      // The odd 14-pixel bands of y are drawn: 42 to 55 and 70 to 83 in full, while the limits on
      // y cut the outer ones to 21 to 27 and 98 to 107.
      const bool bar = x > 150 && x < 236 && (y / 14) % 2 == 1 && y > 20 && y < 108;
      const bool badge = (x - 70) * (x - 70) + (y - 64) * (y - 64) < 40 * 40;
      if (frame || bar) {
        p[0] = p[1] = p[2] = 255;
      } else if (badge) {
        p[0] = 255, p[1] = 214, p[2] = 40;
      } else {
        // The sums stay within a byte: red ends at 200 + 31, green at 40 + 127 and blue at 120 -
        // 63.
        p[0] = static_cast<std::uint8_t>(200 + x / 8);
        p[1] = static_cast<std::uint8_t>(40 + y);
        p[2] = static_cast<std::uint8_t>(120 - y / 2);
      }
      p[3] = 255;
    }
  }
  picture_ = engine::Texture::Create("InGameAd", w, h);
  picture_->SetPixels(std::move(rgba), w, h);
  return picture_;
}

void SimulatedInGameAdService::Fill(InGameAdPlacement& placement) {
  auto* renderer = placement.GetComponent<engine::Renderer>();
  if (!renderer) {
    engine::Debug::LogWarning("In-game ads: placement '" + placement.placementId + "' has no surface to show an ad on");
    return;
  }
  // A material of its own: the surface's shared one may dress other objects too.
  auto lit = renderer->material() ? renderer->material()->Clone() : engine::Material::Create("InGameAd");
  // White leaves the picture's own colours untinted.
  lit->color = engine::Color::white();
  lit->mainTexture = adPicture();
  lit->emissionColor = {0.45f, 0.45f, 0.45f, 1.0f};  // a lit screen, readable in a dim club
  // Only the first slot is replaced; a surface with several materials keeps the rest.
  if (renderer->materials.empty()) renderer->materials.push_back(std::move(lit));
  else renderer->materials.front() = std::move(lit);
}

void SimulatedInGameAdService::StartAudioAd() {
  auto clip = engine::AudioClip::Load(kAudioAdClip);
  if (!clip) {
    // Warns once, however often an ad is asked for, and a failed start is not counted.
    if (!warnedNoClip_) engine::Debug::LogWarning("In-game ads: no audio ad to play");
    warnedNoClip_ = true;
    return;
  }
  // One source serves all audio ads and outlives scene changes; should its object be destroyed,
  // the next ad makes another.
  if (!audio_) {
    auto* obj = engine::GameObject::Create(kAudioObject);
    engine::DontDestroyOnLoad(obj);
    audio_ = obj->AddComponent<engine::AudioSource>();
  }
  audio_->clip = std::move(clip);
  audio_->Play();
  ++audioAds_;
}

void SimulatedInGameAdService::PlacementAdded(InGameAdPlacement& placement) {
  placements_.erase(std::remove_if(placements_.begin(), placements_.end(), [](const auto& p) { return !p; }),
                    placements_.end());
  placements_.emplace_back(&placement);
  if (initialized_) Fill(placement);
}

void SimulatedInGameAdService::PlacementRemoved(InGameAdPlacement& placement) {
  placements_.erase(std::remove_if(placements_.begin(), placements_.end(),
                                   [&](const auto& p) { return !p || p.get() == &placement; }),
                    placements_.end());
}

void SimulatedInGameAdService::PlacementInteraction(InGameAdPlacement& placement, engine::Vector2 point) {
  ++interactions_;
  engine::Debug::Log("In-game ads: placement '" + placement.placementId + "' tapped at (" +
                     std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
}

}  // namespace services
