// The screenshot check fails on blank frames and on labels that were not really drawn.
#include <gtest/gtest.h>

#include "tests/render/ScreenshotCheck.h"

using screencheck::CheckLabel;
using screencheck::Screenshot;

namespace {

// A 40 x 20 picture of one colour with one listed label over its left half.
Screenshot Picture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Screenshot s;
  s.width = 40, s.height = 20;
  // Three bytes per pixel, row after row without padding: 40 * 20 * 3 = 2400 bytes.
  s.rgb.assign(40 * 20 * 3, 0);
  for (std::size_t i = 0; i < s.rgb.size(); i += 3) s.rgb[i] = r, s.rgb[i + 1] = g, s.rgb[i + 2] = b;
  screencheck::Label l;
  l.text = "25000", l.object = "CoinsText";
  // The bounds cover columns 0 to 19 over the full height, 400 pixels in all.
  l.x = 0, l.y = 0, l.width = 20, l.height = 20;
  l.color[0] = 255, l.color[1] = 220, l.color[2] = 50, l.color[3] = 255;
  s.labels.push_back(l);
  return s;
}

// Overwrites one pixel in place. The position is not checked, so callers must stay inside the
// picture: pixel (39, 19) starts at byte (19 * 40 + 39) * 3 = 2397, the last three bytes of the
// buffer.
void Paint(Screenshot& s, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t* p = &s.rgb[static_cast<std::size_t>((y * s.width + x) * 3)];
  p[0] = r, p[1] = g, p[2] = b;
}

TEST(ScreenshotCheck, ABlankFrameHasOneColour) { EXPECT_EQ(screencheck::CountDistinctColours(Picture(9, 9, 9)), 1u); }

TEST(ScreenshotCheck, ALabelNeedsItsInkInsideItsBounds) {
  Screenshot s = Picture(10, 10, 30);
  EXPECT_FALSE(CheckLabel(s, "CoinsText").ok()) << "listed but not drawn";
  // Strokes of ink (one in three columns) on the dark background.
  for (int y = 2; y < 18; ++y)
    for (int x = 0; x < 20; x += 3) Paint(s, x, y, 250, 215, 55);
  // Seven columns of 16 rows make 112 inked pixels out of 400, or 28 percent. The ink is 5 off the
  // label's colour in each channel, so the match has to allow for some deviation, as blended glyph
  // edges need.
  EXPECT_TRUE(CheckLabel(s, "CoinsText").ok());
  EXPECT_TRUE(CheckLabel(s, "25000").ok()) << "found by its text too";
  EXPECT_FALSE(CheckLabel(s, "TimerText").listed);
}

TEST(ScreenshotCheck, ASolidBlockOfTheLabelColourIsNotText) {
  // The background equals the label colour, so every pixel in the bounds counts as ink. Ink alone
  // is therefore not enough: the check must also refuse a share that is too high.
  Screenshot s = Picture(255, 220, 50);
  const auto e = CheckLabel(s, "CoinsText");
  EXPECT_GT(e.inkFraction, 0.99);
  EXPECT_FALSE(e.ok());
}

TEST(ScreenshotCheck, ALabelOutsideThePictureFails) {
  Screenshot s = Picture(10, 10, 30);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; x += 2) Paint(s, x, y, 255, 220, 50);
  // The bounds now run over columns 30 to 49 of a picture 40 wide, while the painted stripes stay
  // at columns 0 to 19.
  s.labels[0].x = 30;  // half of it beyond the right edge
  EXPECT_FALSE(CheckLabel(s, "CoinsText").ok());
}

TEST(ScreenshotCheck, LabelListsAreParsedOrRejected) {
  std::vector<screencheck::Label> labels;
  std::string error;
  ASSERT_TRUE(screencheck::ParseLabels(
      R"({"width":4,"height":4,"labels":[{"text":"a","object":"A","x":1,"y":2,"width":3,"height":4,"color":[1,2,3,255]}]})",
      labels, error));
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].object, "A");
  EXPECT_EQ(labels[0].height, 4);
  EXPECT_EQ(labels[0].color[2], 3);
  EXPECT_FALSE(screencheck::ParseLabels("not json", labels, error));
  // This is well-formed JSON with the wrong type under the key, a different failure from the
  // unparsable text above.
  EXPECT_FALSE(screencheck::ParseLabels(R"({"labels": 3})", labels, error));
}

// An image widget over the right half: flat, it is an empty widget; in bands, a picture.
TEST(ScreenshotCheck, APictureIsMoreThanOneFlatColourAndMustLieInTheFrame) {
  Screenshot s = Picture(10, 10, 30);
  screencheck::Label image;
  image.object = "AdImage", image.x = 20, image.y = 0, image.width = 20, image.height = 20;
  // Widgets are kept in a list apart from the labels, and this is where the picture check finds
  // its object by name.
  s.widgets.push_back(image);
  EXPECT_FALSE(screencheck::CheckPicture(s, "AdImage").ok()) << "one colour all over";
  // Diagonal bands four pixels wide: at y = 0, columns 20 to 23 give 5, which is odd and stays
  // dark, while columns 24 to 27 give 6 and are painted.
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x)
      if ((x + y) / 4 % 2 == 0) Paint(s, x, y, 40, 140, 230);
  EXPECT_TRUE(screencheck::CheckPicture(s, "AdImage").ok());
  EXPECT_FALSE(screencheck::CheckPicture(s, "Icon").listed);
  // The width stays 20, so the widget reaches to column 58 and all but its first column lies
  // outside.
  s.widgets[0].x = 39;  // one column left in the frame
  EXPECT_FALSE(screencheck::CheckPicture(s, "AdImage").ok());
}

TEST(ScreenshotCheck, WidgetListsAreOptional) {
  std::vector<screencheck::Label> widgets;
  std::string error;
  ASSERT_TRUE(screencheck::ParseWidgets(
      R"({"labels":[],"widgets":[{"object":"Icon","kind":"image","x":5,"y":6,"width":7,"height":8}]})", widgets, error));
  ASSERT_EQ(widgets.size(), 1u);
  EXPECT_EQ(widgets[0].object, "Icon");
  EXPECT_EQ(widgets[0].width, 7);
  // A missing widget list is a success with no entries, and it must clear the entry left from the
  // previous parse.
  EXPECT_TRUE(screencheck::ParseWidgets(R"({"labels":[]})", widgets, error));
  EXPECT_TRUE(widgets.empty());
}

TEST(ScreenshotCheck, TwoPicturesDifferByTheirLargestChannelStep) {
  // Both pictures start as flat 9s and the second is changed by at most one byte or by its width.
  // The result is the largest absolute step, so 200 against 9 gives 191 and 8 gives 1, while
  // pictures of unequal size give -1.
  struct Case {
    const char* name;
    int width;           // of the second picture
    int x, y, channel;   // where it differs, if anywhere (x < 0: nowhere)
    std::uint8_t value;  // there, for the first picture's 9
    int expected;
  };
  const Case cases[] = {
      {"the same picture", 40, -1, 0, 0, 0, 0},
      {"one channel one step up", 40, 39, 19, 2, 10, 1},
      {"one step down counts alike", 40, 0, 0, 0, 8, 1},
      {"a large step in one pixel", 40, 5, 7, 1, 200, 191},
      {"another size", 39, -1, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    Screenshot a = Picture(9, 9, 9), b = Picture(9, 9, 9);
    // The buffer shrinks along with the width, to 39 * 20 * 3 = 2340 bytes, so the picture stays
    // consistent and differs only in size.
    if (c.width != a.width) b.width = c.width, b.rgb.resize(static_cast<std::size_t>(c.width * b.height * 3));
    if (c.x >= 0) b.rgb[static_cast<std::size_t>((c.y * b.width + c.x) * 3 + c.channel)] = c.value;
    EXPECT_EQ(screencheck::LargestDifference(a, b), c.expected) << c.name;
  }
}

}  // namespace
