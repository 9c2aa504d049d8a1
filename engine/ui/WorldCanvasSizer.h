#pragma once
// Keeps a world-space canvas readable from any distance: scales it so that its height on the main
// camera's screen stays between two pixel heights, and fades it out (through a canvas group on
// the same object) as it nears the screen's edge, leaves the screen or goes behind the camera, so
// that a panel is never drawn huge, cut off or mirrored.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class CanvasGroup;
class Camera;
class RectTransform;

class WorldCanvasSizer : public Component {
 public:
  float minPixelHeight = 24.0f;
  float maxPixelHeight = 64.0f;
  // The screen height those pixel heights are meant for; they grow and shrink with the screen
  // as the HUD does. 0: plain pixels on any screen.
  float referenceScreenHeight = 720.0f;
  // Pixels from the screen's edge over which the canvas fades out.
  float edgeFadePixels = 48.0f;

  // The scale and alpha it last set (1 and 1 until the first LateUpdate with a camera).
  float appliedScaleFactor() const { return applied_; }
  float appliedAlpha() const;

  void Start() override;  // takes the authored scale
  void LateUpdate() override;

  // The factor on the authored scale and the alpha for a canvas of `worldHeight` metres at
  // `position` seen by `camera` (pure; the component applies it).
  struct Fit {
    float scale = 1.0f;
    float alpha = 1.0f;
  };
  Fit Measure(const Camera& camera, Vector3 position, float worldHeight, float worldWidth) const;

 private:
  // Everything a fit is computed from: while none of it changes (most frames, for most canvases)
  // the last fit holds. Compared bit for bit; padding is zeroed.
  struct Inputs {
    const Camera* camera;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    Rect pixels;
    float fieldOfView, nearClip, orthographicSize;
    bool orthographic;
    Vector3 position, lossyScale, localScale;
    float width, height;
    float minPixels, maxPixels, referenceHeight, edgeFade;
  };
  void ReadInputs(const Camera& camera, Inputs& in) const;

  Vector3 authoredScale_ = Vector3::one();
  Inputs last_{};
  Fit lastFit_;
  bool haveLast_ = false;
  float applied_ = 1.0f;
  CanvasGroup* group_ = nullptr;
  const RectTransform* rect_ = nullptr;  // its transform, when a rect one (read in Start)
};

}  // namespace engine
