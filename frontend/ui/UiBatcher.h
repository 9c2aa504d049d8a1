#pragma once
// Draw order for UI pieces (runs of triangles that share a texture, shader mode and clipping) so
// that as few draw calls as possible are made without changing the picture, as the usual
// engine's canvas batcher does: a piece keeps its place after every earlier piece it overlaps
// with another key; pieces that overlap nothing in between are drawn together with others of
// their key. Draw calls are dear on a software rasteriser, and plain panels must not share the
// text's texture sampling.
#include <cstddef>
#include <vector>

#include "engine/math/Rect.h"

namespace frontend {

struct UiBatchKey {
  unsigned texture = 0;
  int mode = 0;  // 0 picture, 1 glyph coverage, 2 plain colour
  bool clipped = false;
  engine::Rect clip;
  bool operator==(const UiBatchKey& o) const {
    return texture == o.texture && mode == o.mode && clipped == o.clipped && (!clipped || clip == o.clip);
  }
};

struct UiPiece {
  UiBatchKey key;
  std::size_t begin = 0, end = 0;                // vertices
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // screen bounds
};

// Indices of `pieces` in drawing order.
std::vector<std::size_t> OrderForBatching(const std::vector<UiPiece>& pieces);

}  // namespace frontend
