#pragma once
// The triangles of a UI image inside its rectangle: plain, nine-sliced, or partly filled
// (horizontal, vertical, radial 90/180/360) as the life and loading bars use. Positions are
// fractions of the rectangle (0..1, y up); texture coordinates are in the texture (v up).
#include <vector>

#include "engine/ui/Image.h"

namespace frontend {

struct ImageVertex {
  float x, y;  // within the rectangle, 0..1
  float u, v;
};

struct ImageShape {
  engine::Image::Type type = engine::Image::Type::Simple;
  engine::Image::FillMethod fillMethod = engine::Image::FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float rectWidth = 1.0f, rectHeight = 1.0f;  // canvas units
  // The sprite's region of its texture (0..1) and its size in canvas units; none: the whole
  // texture of a plain colour.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  float spriteWidth = 0.0f, spriteHeight = 0.0f;
  // Nine-slice borders in canvas units: left, bottom, right, top.
  float borders[4] = {0, 0, 0, 0};
};

// Appends triangles (three vertices each).
void BuildImage(const ImageShape& shape, std::vector<ImageVertex>& out);

}  // namespace frontend
