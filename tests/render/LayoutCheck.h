#pragma once
// Checks the layout of a frame from its labels file: no two visible labels, buttons or small
// images overlap (beyond a pixel) unless one is part of the other (an ancestor in the object tree),
// no label spills out of the button it sits on, and none is cut off at the window's edge.
// What lies wholly under a later-drawn dialog (an opaque panel holding a button) or backdrop is
// hidden and not checked; what it covers only in part is reported. Images the size of half the
// window or more (backdrops, dimmers) only hide or cover; images among themselves may stack. A
// frame with no visible label or button fails (a fade over everything).
#include <string>
#include <vector>

namespace screencheck {

struct LayoutBox {
  enum class Kind { Label, Button, Image };
  Kind kind = Kind::Label;
  std::string name;  // the text of a label, else the object name
  std::string path;  // "Root#0/Panel#2/Label#0"
  int x = 0, y = 0, width = 0, height = 0;
  int alpha = 255;
  int order = 0;
};

struct LayoutFrame {
  int width = 0, height = 0;
  std::vector<LayoutBox> boxes;
};

// Screen-space entries of a labels file. False (and why) when it is not one or lacks the widgets.
bool ParseLayout(const std::string& json, LayoutFrame& out, std::string& error);

// One line per fault, empty when the layout is clean.
std::vector<std::string> CheckLayout(const LayoutFrame& frame);

}  // namespace screencheck
