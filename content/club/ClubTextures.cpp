#include "content/club/ClubTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content::ClubTextures {
namespace {

constexpr int kSize = 64;

// A repeatable value in [0, 1) for a cell of a picture.
float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A kSize x kSize picture from a function giving each pixel's grey level and opacity.
std::shared_ptr<engine::Texture> Make(const std::string& name, const std::function<void(int, int, float&, float&)>& f) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float grey = 1.0f, alpha = 1.0f;
      f(x, y, grey, alpha);
      std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = Byte(grey);
      p[3] = Byte(alpha);
    }
  auto texture = engine::Texture::Create(name, kSize, kSize);
  texture->SetPixels(std::move(px), kSize, kSize);
  return texture;
}

}  // namespace

std::shared_ptr<engine::Texture> FloorTiles() {
  static const std::shared_ptr<engine::Texture> texture = Make("FloorTiles", [](int x, int y, float& grey, float&) {
    constexpr int tile = kSize / 2, grout = 2;
    const int tx = x / tile, ty = y / tile, ix = x % tile, iy = y % tile;
    if (ix < grout || iy < grout) {
      grey = 0.55f;
      return;
    }
    // Checkered shades, a little different from tile to tile, with a fine speckle.
    const float shade = (tx + ty) % 2 == 0 ? 1.0f : 0.86f;
    grey = shade - 0.05f * Hash(tx, ty, 11u) - 0.06f * Hash(x, y, 7u);
    // A lighter bevel along the top and left inner edges.
    if (ix == grout || iy == grout) grey += 0.06f;
  });
  return texture;
}

std::shared_ptr<engine::Texture> SoftDisc() {
  static const std::shared_ptr<engine::Texture> texture = Make("SoftDisc", [](int x, int y, float&, float& alpha) {
    const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
    const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Even in the middle, falling off smoothly over the outer half to nothing at the rim.
    const float t = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
    alpha = t * t * (3.0f - 2.0f * t);
  });
  return texture;
}

}  // namespace content::ClubTextures
