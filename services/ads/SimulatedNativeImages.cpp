#include "services/ads/SimulatedNativeImages.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/rendering/Texture.h"

namespace services {
namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Fills a size x size picture pixel by pixel; x and y run from 0 to 1 across it, y downwards.
std::shared_ptr<engine::Texture> Draw(const std::string& name, int size, const std::function<Rgba(float, float)>& at) {
  std::vector<std::uint8_t> px;
  px.reserve(static_cast<std::size_t>(size * size * 4));
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const Rgba c = at((static_cast<float>(i) + 0.5f) / static_cast<float>(size),
                        (static_cast<float>(j) + 0.5f) / static_cast<float>(size));
      px.insert(px.end(), {c.r, c.g, c.b, c.a});
    }
  auto texture = engine::Texture::Create(name, size, size);
  texture->SetPixels(std::move(px), size, size);
  return texture;
}

}  // namespace

std::shared_ptr<engine::Texture> SimulatedNativeIcon() {
  return Draw("Simulated native icon", 64, [](float x, float y) {
    // Rounded corners: outside a quarter circle of radius 0.2 in each corner is transparent.
    const float cx = std::fmin(std::fmax(x, 0.2f), 0.8f), cy = std::fmin(std::fmax(y, 0.2f), 0.8f);
    if (std::hypot(x - cx, y - cy) > 0.2f) return Rgba{0, 0, 0, 0};
    // A play triangle pointing right, in the middle.
    const bool play = x > 0.38f && x < 0.7f && std::fabs(y - 0.5f) < (0.7f - x) * 0.6f;
    return play ? Rgba{40, 30, 60, 255} : Rgba{245, 150, 40, 255};
  });
}

std::shared_ptr<engine::Texture> SimulatedAdChoicesLogo() {
  return Draw("Simulated AdChoices logo", 24, [](float x, float y) {
    // A triangle pointing right, as the mark's outline.
    if (x < 0.1f || x > 0.9f || std::fabs(y - 0.5f) > (0.9f - x) * 0.55f) return Rgba{0, 0, 0, 0};
    const bool dot = std::hypot(x - 0.38f, y - 0.33f) < 0.06f;
    const bool stem = x > 0.33f && x < 0.43f && y > 0.43f && y < 0.68f;
    return dot || stem ? Rgba{255, 255, 255, 255} : Rgba{0, 170, 220, 255};
  });
}

}  // namespace services
