/*
 * Passes the screen size and dpi to and from the current world's graphics system; without a world,
 * reads fall back to 1280 x 720 and 96, and writes are dropped.
 */
#include "engine/rendering/Screen.h"

#include <algorithm>

#include "engine/rendering/GraphicsSystem.h"

namespace engine {

int Screen::width() {
  GraphicsSystem* g = GraphicsSystem::Get();
  return g ? g->screenWidth : kDefaultWidth;
}

int Screen::height() {
  GraphicsSystem* g = GraphicsSystem::Get();
  return g ? g->screenHeight : kDefaultHeight;
}

float Screen::dpi() {
  GraphicsSystem* g = GraphicsSystem::Get();
  return g ? g->screenDpi : 96.0f;
}

void Screen::SetResolution(int width, int height) {
  if (GraphicsSystem* g = GraphicsSystem::Get()) {
    // A minimised window reports zero; keep the maths away from divisions by zero.
    const int w = std::max(1, width), h = std::max(1, height);
    // Compared after clamping and before the write, so setting the same size again leaves
    // version() alone and caches stay valid.
    if (w != g->screenWidth || h != g->screenHeight) ++version_;
    g->screenWidth = w;
    g->screenHeight = h;
  }
}

void Screen::SetDpi(float dpi) {
  if (GraphicsSystem* g = GraphicsSystem::Get()) g->screenDpi = dpi > 0.0f ? dpi : 96.0f;
}

}  // namespace engine
