#pragma once
// Pictures the club is drawn with, made when first asked for (no files to ship): floor tiles and the
// soft disc of a blob shadow. Grey to white, so that a material's colour
// tints them; made from a fixed hash, so every start draws the same club and the game's random
// source is left alone.
#include <memory>

#include "engine/rendering/Texture.h"

namespace content::ClubTextures {

// Size of one repeat of each picture in the world, in metres.
inline constexpr float kFloorRepeat = 1.5f;  // two by two tiles
inline constexpr float kWallRepeat = 1.5f;   // of a wall finish along the wall (it spans the wall's height)

// 2 x 2 floor tiles with grout between them, each tile a slightly different shade.
std::shared_ptr<engine::Texture> FloorTiles();
// White, opaque over the inner half and fading to clear at the rim.
std::shared_ptr<engine::Texture> SoftDisc();

}  // namespace content::ClubTextures
