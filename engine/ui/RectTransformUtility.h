#pragma once
// Screen points against UI rectangles. `camera` is null for screen-space overlay canvases and the
// canvas's camera for world-space ones.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point in the rectangle's own frame (origin at its pivot); false when the screen ray misses
  // the rectangle's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
  // The camera to use for a rectangle: null on a screen-space canvas, the canvas's camera otherwise.
  static const Camera* CameraFor(const RectTransform& rect);
};

}  // namespace engine
