#pragma once
// The strip a network banner takes: centred on the bottom edge of the screen (the settings' banner
// position), 480 x 75 units of a canvas scaled from 1280 x 720 (a standard 320 x 50 point banner at
// 1.5 units a point). Screens that show the banner keep their buttons and labels out of it.
namespace content {

inline constexpr float kBannerRoomWidth = 480.0f;
inline constexpr float kBannerRoomHeight = 75.0f;

}  // namespace content
