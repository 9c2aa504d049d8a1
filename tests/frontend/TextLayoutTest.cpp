// Text layout with real metrics: line breaks, alignment, caret positions.
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Graphic.h"
#include "frontend/ui/TextLayout.h"

using frontend::DecodeUtf8;
using frontend::LayoutText;
using frontend::TextLayoutResult;

namespace {

// Every character 10 px wide ('i' 4 px), lines 20 px; "AV" kerns by -3.
class FixedMetrics : public frontend::GlyphMetrics {
 public:
  // With round numbers for the metrics, every expected position below can be worked out by hand.
  float Advance(char32_t c) override { return c == U'i' ? 4.0f : 10.0f; }
  float Kerning(char32_t a, char32_t b) override { return a == U'A' && b == U'V' ? -3.0f : 0.0f; }
  float LineHeight() override { return 20.0f; }
};

// Alignment as a fraction of the box: x runs from 0 at the left to 1 at the right, and y is 1 at
// the top.
engine::Vector2 Upper(float x) { return {x, 1.0f}; }

// The characters of each line, as text.
std::vector<std::string> Lines(const std::u32string& text, const TextLayoutResult& r) {
  std::vector<std::string> lines(r.lines.size());
  // The layout has an entry for each character of the text, newlines included, so both share one
  // index. Newlines are left out of the result, and the narrowing to char holds because these
  // texts are plain ASCII.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != U'\n') lines[static_cast<std::size_t>(r.characters[i].line)] += static_cast<char>(text[i]);
  return lines;
}

// The expected lines keep the space at which a line was broken, because that character still
// belongs to the line it ends.
struct WrapCase {
  const char* text;
  float width;
  bool wrap;
  std::vector<std::string> lines;
};

class TextWrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapping, BreaksLinesWhereTheBoxEnds) {
  FixedMetrics m;
  const std::u32string text = DecodeUtf8(GetParam().text);
  const TextLayoutResult r = LayoutText(text, m, GetParam().width, 100, Upper(0), GetParam().wrap, 1.0f);
  EXPECT_EQ(Lines(text, r), GetParam().lines);
}

// In the first case "aaa bbb" is 70 wide and fits in 75; the space after it would reach 80 but
// does not force an earlier break. In a box of 35, three letters take 30 and a fourth would need
// 40, so the long word is cut after every third. Empty text still makes one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapping,
    ::testing::Values(WrapCase{"aaa bbb ccc", 75, true, {"aaa bbb ", "ccc"}},
                      WrapCase{"aaa bbb ccc", 200, true, {"aaa bbb ccc"}},
                      WrapCase{"aaa bbb ccc", 75, false, {"aaa bbb ccc"}},
                      WrapCase{"abcdefgh", 35, true, {"abc", "def", "gh"}},  // a word wider than the box
                      WrapCase{"ab\ncd", 200, true, {"ab", "cd"}}, WrapCase{"ab\n\ncd", 200, false, {"ab", "", "cd"}},
                      WrapCase{"", 50, true, {""}}));

TEST(TextLayout, AlignsLinesAndBlockInTheBox) {
  FixedMetrics m;
  const std::u32string text = DecodeUtf8("ab\nabcd");
  struct Case {
    engine::TextAnchor anchor;
    float firstX, secondX, top;
  };
  // Box 100 x 100, lines 20 and 40 wide, block 40 high.
  for (const Case& c :
       {Case{engine::TextAnchor::UpperLeft, 0, 0, 0}, Case{engine::TextAnchor::MiddleCenter, 40, 30, 30},
        Case{engine::TextAnchor::LowerRight, 80, 60, 60}}) {
    // The free space is multiplied by the anchor's fraction. For the centre, the first line starts
    // at (100 - 20) / 2 = 40, the second at (100 - 40) / 2 = 30, and the block's top is (100 - 40)
    // / 2 = 30.
    const TextLayoutResult r = LayoutText(text, m, 100, 100, engine::AnchorFraction(c.anchor), true, 1.0f);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, c.firstX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.lines[1].x, c.secondX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.lines[0].top, c.top) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.lines[1].top, c.top + 20) << static_cast<int>(c.anchor);
  }
}

TEST(TextLayout, SpacesAtABreakDoNotShiftCentredLines) {
  FixedMetrics m;
  const std::u32string text = DecodeUtf8("aaa   bbb");
  // Only the 30 wide "aaa" counts for centring, giving (50 - 30) / 2 = 10. With its three trailing
  // spaces the line would measure 60, wider than the box.
  const TextLayoutResult r = LayoutText(text, m, 50, 100, {0.5f, 1.0f}, true, 1.0f);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.lines[0].width, 30);
  EXPECT_FLOAT_EQ(r.lines[0].x, 10);
  EXPECT_FLOAT_EQ(r.lines[1].x, 10);
}

TEST(TextLayout, KerningAndNarrowGlyphsMoveThePen) {
  FixedMetrics m;
  const std::u32string text = DecodeUtf8("AVi x");
  // V starts at 10 - 3 = 7 because of the kerning, i at 17, the space at 21 after the narrow i,
  // and x at 31. Wrapping is off, so the zero-sized box breaks nothing.
  const TextLayoutResult r = LayoutText(text, m, 0, 0, Upper(0), false, 1.0f);
  std::vector<float> xs;
  for (const auto& ch : r.characters) xs.push_back(ch.x);
  EXPECT_EQ(xs, (std::vector<float>{0, 7, 17, 21, 31}));
}

TEST(TextLayout, CaretStandsBeforeTheCharacterAtItsIndex) {
  FixedMetrics m;
  const std::u32string text = DecodeUtf8("ab\ncd");
  // A line spacing of 1.5 puts the second line at 20 * 1.5 = 30.
  const TextLayoutResult r = LayoutText(text, m, 100, 100, Upper(0), true, 1.5f);
  struct Case {
    int index;
    float x, y;
  };
  // Index 2 is the newline itself, so the caret stands at the end of the first line, and index 3
  // opens the second. Index 5 is just past the last character, and 99 is held to that same place.
  for (const Case& c :
       {Case{0, 0, 0}, Case{1, 10, 0}, Case{2, 20, 0}, Case{3, 0, 30}, Case{5, 20, 30}, Case{99, 20, 30}}) {
    const engine::Vector2 p = r.CaretPosition(c.index);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.index;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.index;
  }
  const std::u32string trailing = DecodeUtf8("ab\n");
  const TextLayoutResult t = LayoutText(trailing, m, 100, 100, Upper(0), true, 1.0f);
  EXPECT_FLOAT_EQ(t.CaretPosition(3).y, 20) << "after a final newline the caret starts the next line";
}

TEST(TextLayout, CaretOfAnEmptyCentredFieldSitsInTheMiddle) {
  FixedMetrics m;
  const TextLayoutResult r = LayoutText(U"", m, 100, 40, {0.5f, 0.5f}, true, 1.0f);
  const engine::Vector2 p = r.CaretPosition(0);
  EXPECT_FLOAT_EQ(p.x, 50);
  EXPECT_FLOAT_EQ(p.y, 10);
}

TEST(TextLayout, DecodesUtf8AndStandsInForMalformedBytes) {
  // Two and three byte sequences each become one character, so indices count characters rather
  // than bytes.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'a', U'\u00E9', U'\u20AC'}));
  // A lead byte with nothing after it yields a single replacement character instead of being
  // dropped or read past the end.
  EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "b"),
            (std::u32string{U'\uFFFD', U'b'}));
}

}  // namespace
