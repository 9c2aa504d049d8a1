/*
 * Measures labels for layout, through the installed measurer when there is one and otherwise by a
 * rough estimate from the font size. The preferred sizes are both taken from that measurement,
 * without a width limit.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Built on first use, so a measurer can be installed from another file's static initialization.
Text::Measurer& CustomMeasurer() {
  static Text::Measurer m;
  return m;
}

// Code points of a UTF-8 string (continuation bytes are not counted).
int CodePoints(const std::string& s, std::size_t begin, std::size_t end) {
  int n = 0;
  for (std::size_t i = begin; i < end; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Without font metrics: an average glyph of 0.55 em and a line of 1.15 em.
Vector2 Estimate(const Text& label, float maxWidth) {
  const float glyph = label.fontSize * 0.55f;
  const float line = label.fontSize * 1.15f * label.lineSpacing;
  float widest = 0.0f;
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = label.text.find('\n', start);
    const std::size_t end = nl == std::string::npos ? label.text.size() : nl;
    float w = CodePoints(label.text, start, end) * glyph;
    int wrapped = 1;
    if (maxWidth > 0.0f && w > maxWidth && label.horizontalOverflow == HorizontalWrapMode::Wrap) {
      // A line estimated 250 wide in a limit of 100 gives 2 + 1 = 3 lines, each counted at full
      // width.
      wrapped = static_cast<int>(w / maxWidth) + 1;
      w = maxWidth;
    }
    widest = std::max(widest, w);
    lines += wrapped;
    // Tested after counting, so empty text still measures one line high and a trailing newline
    // adds another.
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return {widest, lines * line};
}

}  // namespace

void Text::SetMeasurer(Measurer m) { CustomMeasurer() = std::move(m); }

Vector2 Text::Measure(const Text& label, float maxWidth) {
  if (CustomMeasurer()) return CustomMeasurer()(label, maxWidth);
  return Estimate(label, maxWidth);
}

float Text::preferredWidth() const { return Measure(*this, 0.0f).x; }

float Text::preferredHeight() const { return Measure(*this, 0.0f).y; }

}  // namespace engine
