#pragma once
// What the window draws for the UI: one item per visible graphic, back to front, with its final
// corners, colour and content. Screen-space items have corners in screen pixels (z = 0, origin
// bottom-left); world-space items have world-space corners.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;
class Canvas;

struct UiDrawItem {
  enum class Kind { Image, RawImage, Text };
  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;  // the canvas it sorts with
  bool worldSpace = false;
  int sortingOrder = 0;
  Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
  // The graphic's colour times its widget tint, alpha times its canvas groups' alpha.
  Color color;
  bool clipped = false;
  Rect clipRect;             // screen pixels, screen-space items only
  float canvasScale = 1.0f;  // pixels per canvas unit on screen-space canvases

  // Image
  std::shared_ptr<Sprite> sprite;
  Image::Type imageType = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // RawImage
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  // Text
  std::string text;
  std::string font;
  float fontSize = 0.0f;  // canvas units; times canvasScale for pixels on screen
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool wrap = true;
};

}  // namespace engine
