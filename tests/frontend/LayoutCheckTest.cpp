// The layout check fails on overlapping, spilling and cut-off widgets and lets a widget's own
// parts, dialogs over the HUD and stacked images pass.
#include <gtest/gtest.h>

#include "tests/render/LayoutCheck.h"

using screencheck::CheckLayout;
using screencheck::LayoutBox;
using screencheck::LayoutFrame;

namespace {

using Kind = LayoutBox::Kind;

LayoutBox Box(Kind kind, const std::string& path, int x, int y, int w, int h, int alpha = 255) {
  LayoutBox b;
  // The name is the last part of the path, "Label#0" for "HUD#0/Open#1/Label#0". Without a slash,
  // rfind gives npos, npos + 1 wraps to 0, and the whole path is the name.
  b.kind = kind, b.path = path, b.name = path.substr(path.rfind('/') + 1);
  b.x = x, b.y = y, b.width = w, b.height = h, b.alpha = alpha;
  return b;
}

// Puts the boxes in a 200 x 100 window. Each box's place in the list becomes its order, so a later
// box is drawn over an earlier one.
LayoutFrame Frame(std::vector<LayoutBox> boxes) {
  LayoutFrame f;
  f.width = 200, f.height = 100;
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i].order = static_cast<int>(i);
  f.boxes = std::move(boxes);
  return f;
}

struct Case {
  const char* what;
  std::vector<LayoutBox> boxes;  // back to front
  // The exact messages in the order they are reported; empty when the layout must pass.
  std::vector<std::string> faults;
};

class LayoutCheckCases : public testing::TestWithParam<Case> {};

// Compares the whole list, so an extra fault fails a case just as a missing one does.
TEST_P(LayoutCheckCases, FindsExactlyTheFaults) {
  EXPECT_EQ(CheckLayout(Frame(GetParam().boxes)), GetParam().faults) << GetParam().what;
}

// Covers x 10 to 50 and y 10 to 30. Many cases draw over it, and it also gives frames without
// another label or button something visible, which the check demands.
const LayoutBox kCoins = Box(Kind::Label, "HUD#0/Coins#0", 10, 10, 40, 20);

// Cases come in near pairs that pin a rule from both sides. A Timer at x 49 shares one pixel
// column with Coins and passes; at (40,15) it shares 10 x 15 pixels and fails. An image with a
// button beneath it in the path may hide a label it covers whole, but not one it covers in part,
// and without a button it may not hide it at all. A full-window image hides what is under it at
// alpha 140 but not at 40. A button ending at 170 + 40 = 210 is cut off by the 200 wide window,
// while a notice ending at y -20 is wholly outside and ignored.
INSTANTIATE_TEST_SUITE_P(
    Frames, LayoutCheckCases,
    testing::Values(
        Case{"a button and its own label", {Box(Kind::Button, "HUD#0/Open#1", 100, 10, 60, 30),
                                             Box(Kind::Label, "HUD#0/Open#1/Label#0", 105, 15, 50, 20)},
             {}},
        Case{"two labels one pixel into each other", {kCoins, Box(Kind::Label, "HUD#0/Timer#1", 49, 10, 40, 20)}, {}},
        Case{"two labels overlapping",
             {kCoins, Box(Kind::Label, "HUD#0/Timer#1", 40, 15, 40, 20)},
             {"label \"Coins#0\" (10,10 40x20) and label \"Timer#1\" (40,15 40x20) overlap"}},
        Case{"a button cut by another button",
             {Box(Kind::Button, "HUD#0/Open#1", 100, 10, 60, 30), Box(Kind::Button, "HUD#0/Pause#2", 150, 10, 30, 30)},
             {"button \"Open#1\" (100,10 60x30) and button \"Pause#2\" (150,10 30x30) overlap"}},
        Case{"a label drawn over someone else's bar",
             {Box(Kind::Image, "HUD#0/Bar#0", 0, 0, 80, 20), Box(Kind::Label, "UI#1/Name#0", 20, 5, 30, 12)},
             {"image \"Bar#0\" (0,0 80x20) and label \"Name#0\" (20,5 30x12) overlap"}},
        Case{"a notice over the timer hides nothing: it is a fault",
             {kCoins, Box(Kind::Image, "HUD#0/Notice#2", 0, 0, 120, 40)},
             {"label \"Coins#0\" (10,10 40x20) and image \"Notice#2\" (0,0 120x40) overlap"}},
        Case{"a dialog with a button hides the HUD under it",
             {kCoins, Box(Kind::Image, "HUD#0/Dialog#3", 0, 0, 120, 60),
              Box(Kind::Button, "HUD#0/Dialog#3/Ok#0", 30, 35, 40, 20)},
             {}},
        Case{"a dialog that covers a label only in part",
             {kCoins, Box(Kind::Image, "HUD#0/Dialog#3", 30, 0, 120, 60),
              Box(Kind::Button, "HUD#0/Dialog#3/Ok#0", 60, 35, 40, 20)},
             {"label \"Coins#0\" (10,10 40x20) and image \"Dialog#3\" (30,0 120x60) overlap"}},
        Case{"a dimmed backdrop hides everything under it",
             {kCoins, Box(Kind::Button, "HUD#0/Open#1", 100, 10, 60, 30),
              Box(Kind::Image, "UI#1/Pause#0", 0, 0, 200, 100, 140), Box(Kind::Label, "UI#1/Pause#0/Title#0", 60, 40, 80, 20)},
             {}},
        Case{"a faint full-window tint hides nothing and is no fault", {kCoins, Box(Kind::Image, "UI#1/Tint#0", 0, 0, 200, 100, 40)}, {}},
        Case{"stacked images", {kCoins, Box(Kind::Image, "HUD#0/A#1", 100, 50, 50, 30), Box(Kind::Image, "HUD#0/B#2", 120, 60, 50, 30)}, {}},
        Case{"a button cut at the right edge",
             {kCoins, Box(Kind::Button, "HUD#0/Open#1", 170, 10, 40, 30)},
             {"button \"Open#1\" (170,10 40x30) is cut off at the window's edge"}},
        Case{"a notice resting above the top edge is not seen", {kCoins, Box(Kind::Image, "HUD#0/Notice#2", 0, -60, 120, 40)}, {}},
        Case{"a label too wide for its button",
             {Box(Kind::Button, "HUD#0/Open#1", 100, 10, 40, 30), Box(Kind::Label, "HUD#0/Open#1/Label#0", 95, 15, 50, 20)},
             {"label \"Label#0\" (95,15 50x20) spills out of its button \"Open#1\" (100,10 40x30)"}},
        Case{"a frame under a fade",
             {kCoins, Box(Kind::Image, "Fader#2/Image#0", 0, 0, 200, 100)},
             {"no label or button is visible"}}));

// Labels and widgets come in separate lists and must be merged by their order values: the panel
// (2), the coins label (3), then the pause button (4), although the labels stand first in the
// text.
TEST(LayoutCheck, ReadsTheWindowsLabelsFile) {
  const std::string text = R"({"width": 200, "height": 100,
    "labels": [{"text": "24000", "object": "CoinsText", "x": 10, "y": 10, "width": 40, "height": 20,
                "color": [255, 217, 51, 255], "worldSpace": false, "path": "HUD#0/CoinsPanel#2/CoinsText#0", "order": 3},
               {"text": "02:30", "object": "Countdown", "x": 0, "y": 0, "width": 199, "height": 99,
                "color": [255, 255, 255, 255], "worldSpace": true, "path": "Customer#7/Canvas#0/Countdown#0", "order": 0}],
    "widgets": [{"kind": "image", "object": "CoinsPanel", "x": 0, "y": 5, "width": 60, "height": 30,
                 "color": [20, 23, 33, 235], "path": "HUD#0/CoinsPanel#2", "order": 2},
                {"kind": "button", "object": "Pause", "x": 40, "y": 20, "width": 30, "height": 30,
                 "color": [90, 90, 107, 242], "path": "HUD#0/Pause#4", "order": 4}]})";
  LayoutFrame frame;
  std::string error;
  // Stops the test here on failure, as the checks below index into the boxes.
  ASSERT_TRUE(screencheck::ParseLayout(text, frame, error)) << error;
  ASSERT_EQ(frame.boxes.size(), 3u) << "world-space countdowns are the 3D view's, not the layout's";
  EXPECT_EQ(frame.boxes[0].name, "CoinsPanel");
  // A label is named after its text, a widget after its object, so messages quote what is written
  // on screen.
  EXPECT_EQ(frame.boxes[1].name, "24000");
  EXPECT_EQ(frame.boxes[2].kind, Kind::Button);
  // Pause starts at (40,20), inside both the panel, which ends at (60,35), and the label, which
  // ends at (50,30), so it is reported once against each. The label on its panel is no fault,
  // because its path lies below the panel's.
  EXPECT_EQ(CheckLayout(frame),
            (std::vector<std::string>{"image \"CoinsPanel\" (0,5 60x30) and button \"Pause\" (40,20 30x30) overlap",
                                      "label \"24000\" (10,10 40x20) and button \"Pause\" (40,20 30x30) overlap"}));

  // Empty text, an array at the top, an object without widgets, and labels that are not a list
  // must each give false rather than an empty layout. Only the return value is checked, so the
  // frame may be reused.
  for (const char* bad : {"", "[]", R"({"labels": []})", R"({"labels": {}, "widgets": []})"})
    EXPECT_FALSE(screencheck::ParseLayout(bad, frame, error)) << bad;
}

}  // namespace
