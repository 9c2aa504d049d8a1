#pragma once
// Lays a label's text out in its box, with the font's real metrics: lines broken at spaces (a
// word longer than the box is broken between characters), explicit newlines, alignment along
// both axes. Coordinates are in the font's pixels from the box's top-left corner, y downwards.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace frontend {

class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float Advance(char32_t c) = 0;
  virtual float Kerning(char32_t previous, char32_t c) = 0;
  virtual float LineHeight() = 0;
};

// One entry per character of the text, newlines and spaces included, so that a caret position in
// characters indexes it directly.
struct LaidCharacter {
  char32_t c = 0;
  float x = 0.0f;        // pen position of the character's left edge
  float advance = 0.0f;  // 0 for newlines and for the spaces a line was broken at
  int line = 0;
};

struct TextLine {
  float x = 0.0f;  // left edge after alignment
  float top = 0.0f;
  float width = 0.0f;
};

struct TextLayoutResult {
  std::vector<LaidCharacter> characters;
  std::vector<TextLine> lines;
  float lineHeight = 0.0f;
  // Where a caret before character `index` stands (index == size: after the last one).
  engine::Vector2 CaretPosition(int index) const;
};

std::u32string DecodeUtf8(const std::string& text);

// `alignment`: fraction of the free space before the content, x from the left, y from the
// bottom (as engine::AnchorFraction gives it). Without `wrap` lines only break at newlines.
TextLayoutResult LayoutText(const std::u32string& text, GlyphMetrics& metrics, float boxWidth, float boxHeight,
                            engine::Vector2 alignment, bool wrap, float lineSpacing);

}  // namespace frontend
