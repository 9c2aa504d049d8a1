#pragma once
// The root of a UI tree. Screen-space canvases cover the screen (in canvas units: pixels divided
// by the scale factor) and draw over the 3D view, in increasing sortingOrder; world-space canvases
// are rectangles placed in the scene by their own RectTransform (e.g. countdowns over a head).
// The object must have been created with a RectTransform.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  // Leaving screen space gives the rectangle back to the scene: unit scale, at the parent's origin.
  void SetRenderMode(RenderMode mode);
  int sortingOrder = 0;
  // A nested canvas with this set sorts on its own (pop-ups, drop-down lists).
  bool overrideSorting = false;
  // Whether pointer events reach this canvas's widgets.
  bool receivesPointerEvents = true;
  // World-space canvases: the camera that sees them (the main camera when null).
  Ref<Camera> worldCamera;

  // Canvas units to pixels: the CanvasScaler's on a root screen-space canvas, else the value set here.
  float scaleFactor() const;
  void SetScaleFactor(float s);
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  const Canvas* rootCanvas() const;
  // The canvas whose sortingOrder this one draws with (itself when root or overriding).
  const Canvas* sortingCanvas() const;
  RectTransform* rectTransform() const;
  const Camera* eventCamera() const;

  // Runs layout now (layout groups, size fitters, positions) instead of at the end of the frame.
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1.0f;
};

// Scales a root screen-space canvas with the window, the way the usual engine's scaler does.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  // ConstantPixelSize: canvas units to pixels.
  void SetScaleFactor(float s);
  // ScaleWithScreenSize: the resolution the UI was laid out for, and whether to follow the
  // width (0), the height (1) or a logarithmic blend.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r);
  void SetMatchWidthOrHeight(float match);

  float ComputeScaleFactor() const;

  // Its canvas's scale factor changes when it comes and goes.
  void Awake() override;
  void OnDestroy() override;

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
};

}  // namespace engine
