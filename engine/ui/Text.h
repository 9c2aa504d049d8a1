#pragma once
// A text label. The window shapes and draws it; here it has the values and a size estimate for
// layout, which the window may replace with real font metrics (SetMeasurer).
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";

  std::string text;
  std::string font = kDefaultFont;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

  float preferredWidth() const override;
  float preferredHeight() const override;

  // Size of `text` at this label's font and size, wrapped at `maxWidth` when it is positive.
  using Measurer = std::function<Vector2(const Text& label, float maxWidth)>;
  static void SetMeasurer(Measurer m);
  static Vector2 Measure(const Text& label, float maxWidth);
};

}  // namespace engine
