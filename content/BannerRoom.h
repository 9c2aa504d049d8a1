#pragma once
// The strip a network banner takes: centred on the top or the bottom edge of the screen (the
// settings' banner position, which the product server may change), 480 x 75 units of a canvas
// scaled from 1280 x 720 (a standard 320 x 50 point banner at 1.5 units a point). Screens that show
// the banner keep their buttons and labels out of it.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace content {

inline constexpr float kBannerRoomWidth = 480.0f;
inline constexpr float kBannerRoomHeight = 75.0f;

// Whether the banner stands on the top edge: the AdMob banner, shown first, is at the bottom for the
// setting 2 only and at the top for any other value.
bool BannerAtTop();

// Keeps a widget at its built position while the banner is at the bottom and at `topPosition` while it
// is at the top. Read every frame: the server's value may arrive after the screen was built.
class BannerRoomPlacement : public engine::Component {
 public:
  engine::Vector2 bottomPosition;
  engine::Vector2 topPosition;
  void Update() override;
};

// Adds the placement above to a widget (which has a rect transform), its current position being the
// bottom one; applies it at once.
void FollowBanner(engine::GameObject& widget, engine::Vector2 topPosition);

}  // namespace content
