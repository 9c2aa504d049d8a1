#pragma once
// A view into the scene. Looks along its transform's +z with +y up (left-handed); screen points
// are pixels from the bottom-left corner of the screen with z the distance in front of the camera.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Texture.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, world units
  float depth = 0.0f;             // cameras draw in increasing depth
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Rect rect{0, 0, 1, 1};  // normalised viewport within the screen
  int cullingMask = -1;
  std::shared_ptr<Texture> targetTexture;  // draws there instead of the screen when set

  // The first enabled camera on an active object tagged "MainCamera"; nullptr when none.
  static Camera* main();
  static std::vector<Camera*> allCameras();

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point (z of the point is ignored).
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
