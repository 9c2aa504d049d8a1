#pragma once
// The widgets the house-ad templates are built of, and the layouts that several formats share
// (the interstitial with and without video, the native card with a still or a video).
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace content::HouseAdWidgets {

using PelkoLabs::PelkoAds::PelkoAdData;

inline constexpr engine::Color kCard{0.10f, 0.12f, 0.18f, 0.96f};
inline constexpr engine::Color kStars{1.0f, 0.80f, 0.10f, 1.0f};
inline constexpr engine::Color kDownload{0.12f, 0.62f, 0.28f, 1.0f};

// Each view draws on its own canvas above the screens (below the faders).
engine::Prefab ViewTemplate(const char* name, engine::Vector2 reference, void (*fill)(engine::GameObject&, engine::Vector2));
engine::RawImage* Picture(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                          engine::Vector2 size);
engine::Image* StarsFill(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size);
engine::Text* LabelIn(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                      engine::Vector2 size, int fontSize);
// The store link's button, its label large enough to read on a phone.
engine::Button* DownloadButton(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
// The game's line beside its icon: name, promotional text, stars and their count, from `left`.
void InfoColumn(PelkoAdData& c, engine::Transform* t, float left, float width, float nameY);
// Full screen: the picture over a dim backdrop, the game's line below, close in the corner.
void InterstitialLayout(PelkoAdData& c, engine::GameObject& root, engine::Vector2 reference);
// The native card in the lower middle of the screen; its rectangle, which a positioned show moves.
engine::RectTransform* NativeCard(PelkoAdData& c, engine::GameObject& root, engine::Vector2 reference);

}  // namespace content::HouseAdWidgets
