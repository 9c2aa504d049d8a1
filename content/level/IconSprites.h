#pragma once
// Icons for the buttons and badges that show a picture instead of a word, drawn at run time
// (anti-aliased, white unless given a colour, so that a button's tint shows through).
#include <memory>

#include "engine/math/Color.h"
#include "engine/rendering/Texture.h"

namespace content::level::icons {

std::shared_ptr<engine::Sprite> Pause(int pixels = 64);
std::shared_ptr<engine::Sprite> Gear(int pixels = 64);
// A head and shoulders in `color` on a dark disc: the player character's badge.
std::shared_ptr<engine::Sprite> Person(engine::Color color, int pixels = 64);

}  // namespace content::level::icons
