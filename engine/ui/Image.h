#pragma once
// A sprite (or a plain coloured rectangle without one), optionally filled partially: life bars,
// loading bars, radial timers.
#include <memory>

#include "engine/rendering/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
  // 2 top, 3 left (Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  float fillAmount_ = 1.0f;
};

// Shows a texture as it is (downloaded pictures, video frames).
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  float preferredWidth() const override { return texture ? static_cast<float>(texture->width) : 0.0f; }
  float preferredHeight() const override { return texture ? static_cast<float>(texture->height) : 0.0f; }
};

// Clips the drawing and the pointer hits of everything below it to its rectangle (scroll views).
class RectMask2D : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
