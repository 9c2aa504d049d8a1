/*
 * Converts between screen points and UI rectangles. A point is first put on the rectangle's plane,
 * directly for overlay canvases or by casting the camera's ray, then taken into the rectangle's
 * own frame, where the containment test compares it with the edges. CameraFor supplies the camera
 * argument that these calls expect.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Intersects the ray with the plane through the pivot; the rectangle's edges play no part. On
// false, worldPoint is left as it was.
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  if (!camera) {
    // Overlay canvases live in screen pixels on the z = 0 plane.
    worldPoint = {screenPoint.x, screenPoint.y, 0.0f};
    return true;
  }
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const Vector3 origin = rect.UiTransformPoint(Vector3::zero());
  Vector3 normal =
      Vector3::Cross(rect.UiTransformPoint(Vector3::up()) - origin, rect.UiTransformPoint(Vector3::right()) - origin);
  // An axis scaled to zero leaves no area and so no plane to hit.
  if (normal.sqrMagnitude() < 1e-12f) return false;
  normal.Normalize();
  const float denom = Vector3::Dot(normal, ray.direction);
  // The ray runs parallel to the plane.
  if (std::fabs(denom) < 1e-6f) return false;
  // The normal appears in both the numerator and denom, so its sign cancels and the rectangle can
  // be hit from either side. Negative results lie behind the ray's start.
  const float t = Vector3::Dot(origin - ray.origin, normal) / denom;
  if (t < 0.0f) return false;
  worldPoint = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vector3 local = rect.UiInverseTransformPoint(world);
  // The point is on the rectangle's plane, so z carries nothing and is dropped.
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  // The rectangle is in the same frame as the point, so rotated and scaled widgets are tested by
  // their true shape.
  const Rect r = rect.rect();
  // Inclusive on every edge, so a press on a widget's border still counts.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  if (!camera) return {worldPoint.x, worldPoint.y};
  const Vector3 s = camera->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

const Camera* RectTransformUtility::CameraFor(const RectTransform& rect) {
  const CanvasSystem* sys = CanvasSystem::Get();
  const Canvas* canvas = sys ? sys->CanvasAbove(rect.gameObject()) : nullptr;
  if (!canvas) return nullptr;
  // A nested canvas defers to its root, whose render mode decides whether a camera is involved.
  canvas = canvas->rootCanvas();
  return canvas->renderMode() == RenderMode::WorldSpace ? canvas->eventCamera() : nullptr;
}

}  // namespace engine
