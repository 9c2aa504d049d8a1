#pragma once
// Base of everything a canvas draws. A graphic with raycastTarget set catches pointer presses
// over its rectangle, whatever its alpha (an invisible image makes a touch area).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Set by a Selectable that uses this graphic as its target (pressed, disabled... colours);
  // the renderer multiplies it with `color`.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  // Natural size in canvas units, for layout (0 when it has none).
  virtual float preferredWidth() const { return 0.0f; }
  virtual float preferredHeight() const { return 0.0f; }
  // Resizes the rectangle to the natural size.
  void SetNativeSize();

  void OnEnable() override;
  void OnDisable() override;
};

// Text anchors for alignment within a rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Fraction (0, 0.5 or 1) of the free space placed before the content along each axis, y up.
Vector2 AnchorFraction(TextAnchor a);

}  // namespace engine
