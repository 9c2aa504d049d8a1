#pragma once
// Checks a screenshot written by the window (PNG plus FILE.labels.json): that it is not blank
// (enough distinct colours) and that a label was really drawn where the window says it drew it
// (the label's ink colour covers part, but not all, of its bounds in the picture).
#include <cstdint>
#include <string>
#include <vector>

namespace screencheck {

struct Label {
  std::string text, object;
  int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left
  std::uint8_t color[4] = {0, 0, 0, 0};
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top first
  std::vector<Label> labels;
  std::vector<Label> widgets;  // images and buttons drawn (no text)
};

bool LoadScreenshot(const std::string& pngPath, Screenshot& out, std::string& error);
bool ParseLabels(const std::string& json, std::vector<Label>& out, std::string& error);
// The same file's widget list; a file without one gives none.
bool ParseWidgets(const std::string& json, std::vector<Label>& out, std::string& error);

std::size_t CountDistinctColours(const Screenshot& shot);

// The largest difference of one colour channel between two pictures, pixel by pixel; -1 when
// their sizes differ.
int LargestDifference(const Screenshot& a, const Screenshot& b);

struct LabelEvidence {
  bool listed = false;       // the window reported drawing it
  bool inside = false;       // its bounds lie in the picture
  double inkFraction = 0;    // share of its bounds in its own colour
  double otherFraction = 0;  // share clearly unlike it (background between the strokes)
  std::string text;
  bool ok() const { return listed && inside && inkFraction >= 0.03 && otherFraction >= 0.05; }
};

// By object name, or else by exact text; the first match.
LabelEvidence CheckLabel(const Screenshot& shot, const std::string& objectOrText);

struct PictureEvidence {
  bool listed = false;         // the window reported drawing the image
  bool inside = false;         // its bounds lie in the picture
  double commonestFraction = 1;  // share of its bounds in its single commonest colour
  // A picture, not a flat rectangle: an empty image widget draws one colour all over.
  bool ok() const { return listed && inside && commonestFraction < 0.8; }
};

// The first drawn image widget of that object name.
PictureEvidence CheckPicture(const Screenshot& shot, const std::string& object);

}  // namespace screencheck
