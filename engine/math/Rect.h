#pragma once
// Axis-aligned 2D rectangle: position of its minimum corner and its size (y up).
#include <algorithm>
#include <ostream>

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Min edges inclusive, max edges exclusive, as the usual engine tests points.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  constexpr bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
  // The common part; zero-sized when they do not overlap.
  static Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  bool operator==(const Rect& o) const {
    return Vector2{x, y} == Vector2{o.x, o.y} && Vector2{width, height} == Vector2{o.width, o.height};
  }
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ')';
}

}  // namespace engine
