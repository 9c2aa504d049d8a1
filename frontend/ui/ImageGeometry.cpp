/*
 * Builds the triangles of an image in fractions of its rectangle. BuildImage first settles a
 * Frame, the drawn part of the rectangle paired with its texture region, and then picks the plain,
 * sliced or filled path. The helpers work in the frame's own 0..1 square and map positions and
 * texture coordinates together, so cutting a shape reveals part of the picture instead of
 * squeezing it. Triangles are appended to the caller's vector, which is not cleared.
 */
#include "frontend/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

using FillMethod = engine::Image::FillMethod;
constexpr float kPi = 3.14159265358979f;

struct Frame {
  float x0, y0, x1, y1;  // the drawn part of the rectangle
  float u0, v0, u1, v1;
  // Fractions run from 0 at the bottom-left to 1 at the top-right; position and texture
  // coordinates are interpolated by the same amounts.
  ImageVertex At(float fx, float fy) const {
    return {x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy, u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy};
  }
};

void Quad(std::vector<ImageVertex>& out, ImageVertex a, ImageVertex b, ImageVertex c, ImageVertex d) {
  // a bottom-left, b bottom-right, c top-right, d top-left
  for (const ImageVertex& v : {a, b, c, a, c, d}) out.push_back(v);
}

void Rect(std::vector<ImageVertex>& out, const Frame& f, float fx0, float fy0, float fx1, float fy1) {
  Quad(out, f.At(fx0, fy0), f.At(fx1, fy0), f.At(fx1, fy1), f.At(fx0, fy1));
}

// Where a ray from `c` at angle `a` (radians, y up) leaves the unit square.
void Exit(float cx, float cy, float a, float& x, float& y) {
  const float dx = std::cos(a), dy = std::sin(a);
  // Takes the nearest side the ray heads for. Directions within 1e-6 of zero are skipped: from
  // centre (0, 0) straight up, the cosine may come out slightly negative, and the left side would
  // then give t = 0 and collapse the point onto the centre.
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1.0f - cx) / dx);
  if (dx < -1e-6f) t = std::min(t, -cx / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - cy) / dy);
  if (dy < -1e-6f) t = std::min(t, -cy / dy);
  x = std::clamp(cx + dx * t, 0.0f, 1.0f);
  y = std::clamp(cy + dy * t, 0.0f, 1.0f);
}

// Works on angles in the unit square, not in the rectangle's proportions, so 45 degrees from a
// corner meets the opposite corner however wide the image is.
void Radial(std::vector<ImageVertex>& out, const Frame& f, const ImageShape& s) {
  const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  // Wraps a negative origin as well: -1 becomes 3.
  const int o = ((s.fillOrigin % 4) + 4) % 4;
  float cx = 0.5f, cy = 0.5f, start = 0.0f, span = 2.0f * kPi;
  const float deg = kPi / 180.0f;
  if (s.fillMethod == FillMethod::Radial360) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    start = kStart[o] * deg;
  } else if (s.fillMethod == FillMethod::Radial180) {
    static constexpr float kCx[4] = {0.5f, 1.0f, 0.5f, 0.0f}, kCy[4] = {0.0f, 0.5f, 1.0f, 0.5f};
    static constexpr float kInward[4] = {90, 180, 270, 0};
    cx = kCx[o], cy = kCy[o], span = kPi;
    // The half turn starts a quarter turn to one side of the inward direction. From the bottom,
    // clockwise, it starts at 90 + 90 = 180 degrees and a half fill ends at 90, covering the left
    // half.
    start = (kInward[o] + (s.fillClockwise ? 90.0f : -90.0f)) * deg;
  } else {
    static constexpr float kCx[4] = {0, 0, 1, 1}, kCy[4] = {0, 1, 1, 0};  // bottom-left, top-left, ...
    static constexpr float kBisector[4] = {45, -45, -135, 135};
    cx = kCx[o], cy = kCy[o], span = 0.5f * kPi;
    // The same idea with an eighth of a turn: clockwise from the bottom-left corner it runs from
    // 90 degrees down to 0.
    start = (kBisector[o] + (s.fillClockwise ? 45.0f : -45.0f)) * deg;
  }
  const float sweep = (s.fillClockwise ? -1.0f : 1.0f) * span * amount;
  // The sector's edge runs straight between the square's corners, so a fan through the start,
  // every corner the sweep passes and the end covers it exactly.
  std::vector<float> angles{start};
  const float end = start + sweep;
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& c : corners) {
    const float dx = c[0] - cx, dy = c[1] - cy;
    // The corner that is the fan's own centre has no direction.
    if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
    float a = std::atan2(dy, dx);
    // Bring it into the swept interval when any turn of it lies there.
    for (int turn = -2; turn <= 2; ++turn) {
      // atan2 gives -180 to 180 degrees while the sweep may lie outside that. Clockwise from the
      // top the half turn runs from 360 to 180, and the bottom-left corner at about -117 only
      // matches as 243.
      const float t = a + static_cast<float>(turn) * 2.0f * kPi;
      const bool inside = sweep < 0 ? (t < start && t > end) : (t > start && t < end);
      if (inside) angles.push_back(t);
    }
  }
  angles.push_back(end);
  // Sorted in the direction of the sweep. A clockwise quarter of Radial360 from the bottom gives
  // -90, -135 and -180: two triangles that meet at the bottom-left corner.
  std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
  const ImageVertex centre = f.At(cx, cy);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    float ax, ay, bx, by;
    Exit(cx, cy, angles[i], ax, ay);
    Exit(cx, cy, angles[i + 1], bx, by);
    // Keep the triangles counter-clockwise whichever way the fill turns.
    if (sweep < 0) {
      out.push_back(centre), out.push_back(f.At(bx, by)), out.push_back(f.At(ax, ay));
    } else {
      out.push_back(centre), out.push_back(f.At(ax, ay)), out.push_back(f.At(bx, by));
    }
  }
}

void Sliced(std::vector<ImageVertex>& out, const Frame& f, const ImageShape& s) {
  float l = s.borders[0], b = s.borders[1], r = s.borders[2], t = s.borders[3];
  // Borders larger than the rectangle shrink in proportion, as the usual engine does.
  if (l + r > s.rectWidth && l + r > 0) {
    // Borders of 30 and 30 on a width of 40 become 20 and 20, which leaves the middle column no
    // width.
    const float k = s.rectWidth / (l + r);
    l *= k, r *= k;
  }
  if (b + t > s.rectHeight && b + t > 0) {
    const float k = s.rectHeight / (b + t);
    b *= k, t *= k;
  }
  const float xs[4] = {0, l / s.rectWidth, 1 - r / s.rectWidth, 1};
  const float ys[4] = {0, b / s.rectHeight, 1 - t / s.rectHeight, 1};
  // Without a sprite size the rectangle's size stands in, which also avoids dividing by zero.
  const float sw = s.spriteWidth > 0 ? s.spriteWidth : s.rectWidth,
              sh = s.spriteHeight > 0 ? s.spriteHeight : s.rectHeight;
  // Texture cuts use the unshrunk borders, so a shrunken corner still shows its whole picture. A
  // border of 10 on a sprite 100 wide cuts the texture at 0.1, but a rectangle 200 wide at 0.05.
  const float us[4] = {0, s.borders[0] / sw, 1 - s.borders[2] / sw, 1};
  const float vs[4] = {0, s.borders[1] / sh, 1 - s.borders[3] / sh, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      auto v = [&](int xi, int yj) {
        return ImageVertex{f.x0 + (f.x1 - f.x0) * xs[xi], f.y0 + (f.y1 - f.y0) * ys[yj], f.u0 + (f.u1 - f.u0) * us[xi],
                           f.v0 + (f.v1 - f.v0) * vs[yj]};
      };
      Quad(out, v(i, j), v(i + 1, j), v(i + 1, j + 1), v(i, j + 1));
    }
}

}  // namespace

void BuildImage(const ImageShape& s, std::vector<ImageVertex>& out) {
  // Later steps divide by both sizes, so an empty rectangle yields no triangles.
  if (s.rectWidth <= 0.0f || s.rectHeight <= 0.0f) return;
  Frame f{0, 0, 1, 1, s.u0, s.v0, s.u1, s.v1};
  if (s.preserveAspect && s.spriteWidth > 0 && s.spriteHeight > 0 && s.type != engine::Image::Type::Sliced) {
    const float rectAspect = s.rectWidth / s.rectHeight, spriteAspect = s.spriteWidth / s.spriteHeight;
    if (spriteAspect > rectAspect) {
      // A 200 by 100 sprite in a square rectangle gets h = 0.5 and is drawn from y = 0.25 to 0.75.
      const float h = rectAspect / spriteAspect;
      f.y0 = 0.5f - 0.5f * h, f.y1 = 0.5f + 0.5f * h;
    } else {
      const float w = spriteAspect / rectAspect;
      f.x0 = 0.5f - 0.5f * w, f.x1 = 0.5f + 0.5f * w;
    }
  }
  switch (s.type) {
    case engine::Image::Type::Sliced:
      if (s.borders[0] + s.borders[1] + s.borders[2] + s.borders[3] > 0.0f) {
        Sliced(out, f, s);
        return;
      }
      // Without borders a sliced image is drawn as one plain quad below.
      break;
    case engine::Image::Type::Filled: {
      const float a = std::clamp(s.fillAmount, 0.0f, 1.0f);
      if (s.fillMethod == FillMethod::Horizontal) {
        // Origin 1 fills from the right, other values from the left: a quarter filled from the
        // right covers x from 0.75 to 1.
        if (a > 0.0f) (s.fillOrigin == 1) ? Rect(out, f, 1 - a, 0, 1, 1) : Rect(out, f, 0, 0, a, 1);
      } else if (s.fillMethod == FillMethod::Vertical) {
        if (a > 0.0f) (s.fillOrigin == 1) ? Rect(out, f, 0, 1 - a, 1, 1) : Rect(out, f, 0, 0, 1, a);
      } else {
        Radial(out, f, s);
      }
      return;
    }
    default:
      break;
  }
  Rect(out, f, 0, 0, 1, 1);
}

}  // namespace frontend
