/*
 * Decodes label text and places its characters in a box. LayoutText walks the text once with a pen
 * that starts at 0 on each line, noting line widths as it goes, and only then shifts the
 * characters by their line's alignment, since a width is known only when its line is complete.
 * Each character keeps its index from the text, which CaretPosition relies on.
 */
#include "frontend/ui/TextLayout.h"

#include <algorithm>

namespace frontend {

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');  // one malformed byte stands for itself, as the input field counts it
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
  return out;
}

engine::Vector2 TextLayoutResult::CaretPosition(int index) const {
  // Relies on there being at least one line, which LayoutText gives even for empty text.
  if (characters.empty()) return {lines.front().x, lines.front().top};
  if (index < 0) index = 0;
  if (index < static_cast<int>(characters.size())) {
    const LaidCharacter& ch = characters[static_cast<std::size_t>(index)];
    return {ch.x, lines[static_cast<std::size_t>(ch.line)].top};
  }
  const LaidCharacter& last = characters.back();
  // A final newline has opened another line, so the caret stands at that line's start.
  if (last.c == U'\n') {
    const TextLine& l = lines[static_cast<std::size_t>(last.line + 1)];
    return {l.x, l.top};
  }
  return {last.x + last.advance, lines[static_cast<std::size_t>(last.line)].top};
}

TextLayoutResult LayoutText(const std::u32string& text, GlyphMetrics& metrics, float boxWidth, float boxHeight,
                            engine::Vector2 alignment, bool wrap, float lineSpacing) {
  TextLayoutResult out;
  out.lineHeight = metrics.LineHeight() * (lineSpacing > 0.0f ? lineSpacing : 1.0f);
  out.characters.resize(text.size());
  std::vector<float> widths{0.0f};  // unaligned width of each line
  int line = 0;
  float pen = 0.0f;
  char32_t previous = 0;
  std::size_t i = 0;
  // Kerning moves a character towards the one before it; its advance stays its own.
  auto place = [&](std::size_t k, float kern, float advance) {
    out.characters[k] = {text[k], pen + kern, advance, line};
    pen += kern + advance;
    widths[static_cast<std::size_t>(line)] = pen;
  };
  // Clearing the previous character keeps kerning from reaching across a line break.
  auto newLine = [&] {
    ++line;
    widths.push_back(0.0f);
    pen = 0.0f;
    previous = 0;
  };
  auto kerning = [&](char32_t c) { return previous ? metrics.Kerning(previous, c) : 0.0f; };
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c == U'\n') {
      out.characters[i] = {c, pen, 0.0f, line};
      newLine();
      ++i;
      continue;
    }
    if (c == U' ') {
      // Trailing spaces do not count towards the width that alignment sees.
      const float keep = widths[static_cast<std::size_t>(line)];
      place(i, kerning(c), metrics.Advance(c));
      // The pen has moved past the space, so a word that follows on this line brings the space
      // back into the width.
      widths[static_cast<std::size_t>(line)] = keep;
      previous = c;
      ++i;
      continue;
    }
    // A word: measure it, move it to a new line when it does not fit and the line has content.
    std::size_t end = i;
    float wordWidth = 0.0f;
    char32_t p = previous;
    while (end < text.size() && text[end] != U' ' && text[end] != U'\n') {
      wordWidth += metrics.Advance(text[end]) + (p ? metrics.Kerning(p, text[end]) : 0.0f);
      p = text[end];
      ++end;
    }
    // With a box of 50 and advances of 10, "abc " leaves the pen at 40, so a four-letter word
    // would reach 80 and moves down. A word already at the line's start stays and is split below.
    if (wrap && boxWidth > 0.0f && pen > 0.0f && pen + wordWidth > boxWidth) {
      // The spaces before the break belong to the old line and take no room.
      for (std::size_t k = i; k > 0 && text[k - 1] == U' '; --k) out.characters[k - 1].advance = 0.0f;
      newLine();
    }
    for (; i < end; ++i) {
      float kern = kerning(text[i]);
      const float advance = metrics.Advance(text[i]);
      // Requiring pen > 0 lets a character wider than the box stand alone on its line without an
      // empty line before it.
      if (wrap && boxWidth > 0.0f && pen > 0.0f && pen + kern + advance > boxWidth) {
        newLine();
        kern = 0.0f;
      }
      place(i, kern, advance);
      previous = text[i];
    }
  }
  const float total = static_cast<float>(widths.size()) * out.lineHeight;
  // Three lines of 20 in a box of 100, centred, start at 20. Text taller than the box gives a
  // negative share, so unless it is aligned to the top it starts above the box.
  const float top = (boxHeight - total) * (1.0f - alignment.y);
  for (std::size_t l = 0; l < widths.size(); ++l)
    out.lines.push_back(
        {(boxWidth - widths[l]) * alignment.x, top + static_cast<float>(l) * out.lineHeight, widths[l]});
  for (LaidCharacter& ch : out.characters) ch.x += out.lines[static_cast<std::size_t>(ch.line)].x;
  return out;
}

}  // namespace frontend
