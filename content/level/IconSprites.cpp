#include "content/level/IconSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Context.h"

namespace content::level::icons {
namespace {

// The colour of a point (x, y in 0..1, y down), alpha 0 where the icon is empty.
using Shader = std::function<engine::Color(float x, float y)>;

// Every scene that shows the icons asks for the same few: each is drawn once for the process (its
// context) and shared, as a loaded picture would be.
struct DrawnIcons {
  std::map<std::tuple<std::string, int, std::array<float, 4>>, std::shared_ptr<engine::Sprite>> sprites;
};

std::shared_ptr<engine::Sprite> Paint(const std::string& name, int pixels, const Shader& shade);

std::shared_ptr<engine::Sprite> Draw(const std::string& name, int pixels, const Shader& shade,
                                     engine::Color color = engine::Color::white()) {
  auto& drawn = engine::Context::Current().GetOrCreate<DrawnIcons>().sprites;
  auto& sprite = drawn[{name, pixels, {color.r, color.g, color.b, color.a}}];
  if (!sprite) sprite = Paint(name, pixels, shade);
  return sprite;
}

std::shared_ptr<engine::Sprite> Paint(const std::string& name, int pixels, const Shader& shade) {
  constexpr int kSamples = 4;  // per axis: smooth edges at any button size
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * pixels * 4, 0);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const engine::Color c = shade((x + (sx + 0.5f) / kSamples) / pixels, (y + (sy + 0.5f) / kSamples) / pixels);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * pixels + x) * 4];
      // Colour un-premultiplied, so that the edges keep the icon's colour as they fade.
      if (a > 0) p[0] = byte(r / a), p[1] = byte(g / a), p[2] = byte(b / a);
      p[3] = byte(a / (kSamples * kSamples));
    }
  auto texture = engine::Texture::Create(name, pixels, pixels);
  texture->SetPixels(std::move(rgba), pixels, pixels);
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(pixels), static_cast<float>(pixels)));
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Inside a rectangle with rounded corners, centred at (cx, cy) with half sizes (hx, hy).
bool InRoundedBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
  const float dx = std::max(std::fabs(x - cx) - (hx - radius), 0.0f);
  const float dy = std::max(std::fabs(y - cy) - (hy - radius), 0.0f);
  return Length(dx, dy) <= radius;
}

const engine::Color kWhite = engine::Color::white();
const engine::Color kNone{1, 1, 1, 0};

}  // namespace

std::shared_ptr<engine::Sprite> Pause(int pixels) {
  return Draw("PauseIcon", pixels, [](float x, float y) {
    const bool bar = InRoundedBox(x, y, 0.34f, 0.5f, 0.1f, 0.32f, 0.04f) || InRoundedBox(x, y, 0.66f, 0.5f, 0.1f, 0.32f, 0.04f);
    return bar ? kWhite : kNone;
  });
}

std::shared_ptr<engine::Sprite> Gear(int pixels) {
  return Draw("GearIcon", pixels, [](float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f, r = Length(dx, dy);
    constexpr int kTeeth = 8;
    const float angle = std::atan2(dy, dx) * kTeeth / (2 * std::numbers::pi_v<float>);
    const bool tooth = std::fabs(angle - std::round(angle)) < 0.22f;
    const float outer = tooth ? 0.44f : 0.34f;
    return r <= outer && r >= 0.14f ? kWhite : kNone;
  });
}

std::shared_ptr<engine::Sprite> Person(engine::Color color, int pixels) {
  return Draw(
      "PersonIcon", pixels,
      [color](float x, float y) {
        const float dx = x - 0.5f;
        if (Length(dx, y - 0.5f) > 0.5f) return kNone;
        const bool head = Length(dx, y - 0.37f) <= 0.17f;
        const bool shoulders = y >= 0.6f && Length(dx / 0.34f, (y - 0.92f) / 0.32f) <= 1.0f;
        if (head || shoulders) return color;
        return engine::Color{0.1f, 0.11f, 0.16f, 0.9f};
      },
      color);
}

}  // namespace content::level::icons
