/*
 * Holds a colour as four float channels, opaque black by default, with named constants, blending,
 * tolerant comparison and text output. Channels are stored as given, without clamping.
 */
#pragma once
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  // Clamps t, so a t of 1.5 gives y and never overshoots; alpha is blended like the other
  // channels.
  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  bool operator==(const Color& o) const {
    // The squared limit means a difference below about 0.00001 per channel: 0.000001 apart counts
    // as equal, 0.001 doesn't.
    auto near = [](float p, float q) { return (p - q) * (p - q) < 1e-10f; };
    return near(r, o.r) && near(g, o.g) && near(b, o.b) && near(a, o.a);
  }
  bool operator!=(const Color& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
