/*
 * Rescales and fades a canvas according to how it appears on the main camera. Start must run
 * first: it records the authored scale and finds the rectangle and canvas group that LateUpdate
 * needs. Each LateUpdate gathers the inputs, calls Measure only when they differ from the last
 * ones, and then applies scale and alpha separately.
 */
#include "engine/ui/WorldCanvasSizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void WorldCanvasSizer::Start() {
  authoredScale_ = transform().localScale();
  rect_ = dynamic_cast<const RectTransform*>(&transform());
  group_ = gameObject().GetComponent<CanvasGroup>();
  if (!group_) group_ = gameObject().AddComponent<CanvasGroup>();
  // The group is there for fading only and must not make the canvas catch raycasts.
  group_->blocksRaycasts = false;
}

float WorldCanvasSizer::appliedAlpha() const { return group_ ? group_->alpha : 1.0f; }

WorldCanvasSizer::Fit WorldCanvasSizer::Measure(const Camera& camera, Vector3 position, float worldHeight,
                                                float worldWidth) const {
  Fit fit;
  const Transform& view = camera.transform();
  // Distance along the view direction, not straight to the camera; it is negative behind the
  // camera.
  const float depth = Vector3::Dot(position - view.position(), view.forward());
  // Also keeps zero and negative values out of the divisions below.
  if (depth <= camera.nearClipPlane || worldHeight <= 0.0f) {
    fit.alpha = 0.0f;
    return fit;
  }
  const float screenH = static_cast<float>(camera.pixelHeight());
  // In perspective, a screen 720 pixels high with a 60 degree field of view shows about 62 pixels
  // per metre at a depth of 10.
  const float pixelsPerMetre =
      camera.orthographic ? screenH / (2.0f * camera.orthographicSize)
                          : screenH / (2.0f * depth * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad));
  const float pixels = worldHeight * pixelsPerMetre;
  // On a screen 1440 high with a reference of 720, k is 2 and limits of 24 and 64 become 48 and
  // 128.
  const float k = referenceScreenHeight > 0.0f ? screenH / referenceScreenHeight : 1.0f;
  const float lo = std::min(minPixelHeight, maxPixelHeight) * k, hi = std::max(minPixelHeight, maxPixelHeight) * k;
  // At k = 1 a canvas 200 pixels high gets 64 / 200 = 0.32, one of 40 pixels keeps 1, and one of
  // 12 gets 2.
  fit.scale = std::clamp(pixels, lo, hi) / pixels;
  // Fade by how far the scaled canvas lies inside the screen's edges.
  const Vector3 p = camera.WorldToScreenPoint(position);
  const Rect r = camera.pixelRect();
  const float halfW = worldWidth * pixelsPerMetre * fit.scale * 0.5f, halfH = pixels * fit.scale * 0.5f;
  // The smallest gap between the canvas and the four edges, negative once a side sticks out.
  const float inside = std::min({p.x - halfW - r.x, r.xMax() - (p.x + halfW), p.y - halfH - r.y, r.yMax() - (p.y + halfH)});
  // With a fade of 48 pixels, a gap of 12 gives an alpha of 0.25.
  fit.alpha = edgeFadePixels > 0.0f ? std::clamp(inside / edgeFadePixels, 0.0f, 1.0f) : (inside >= 0.0f ? 1.0f : 0.0f);
  return fit;
}

void WorldCanvasSizer::ReadInputs(const Camera& camera, Inputs& in) const {
  std::memset(static_cast<void*>(&in), 0, sizeof in);  // padding too: inputs are compared bytewise
  const Transform& view = camera.transform();
  in.camera = &camera;
  in.cameraPosition = view.position();
  in.cameraRotation = view.rotation();
  in.pixels = camera.pixelRect();
  in.fieldOfView = camera.fieldOfView;
  in.nearClip = camera.nearClipPlane;
  in.orthographicSize = camera.orthographicSize;
  in.orthographic = camera.orthographic;
  in.position = transform().position();
  in.lossyScale = transform().lossyScale();
  in.localScale = transform().localScale();
  const Rect r = rect_->rect();
  in.width = r.width;
  in.height = r.height;
  in.minPixels = minPixelHeight;
  in.maxPixels = maxPixelHeight;
  in.referenceHeight = referenceScreenHeight;
  in.edgeFade = edgeFadePixels;
}

void WorldCanvasSizer::LateUpdate() {
  const Camera* camera = Camera::main();
  const RectTransform* rect = rect_;
  if (!camera || !rect || !group_) return;
  Inputs in;
  ReadInputs(*camera, in);
  Fit fit = lastFit_;
  if (!haveLast_ || std::memcmp(&in, &last_, sizeof in) != 0) {
    // The canvas's size in metres at its authored scale, whatever its parents' scale.
    const Vector3 lossy = in.lossyScale, local = in.localScale;
    // Dividing the object's own scale out of the total leaves its parents' part. Measuring with
    // the current scale instead would feed each fit back into the next one.
    const float parentY = local.y != 0.0f ? lossy.y / local.y : 1.0f, parentX = local.x != 0.0f ? lossy.x / local.x : 1.0f;
    const float height = in.height * authoredScale_.y * parentY;
    const float width = in.width * authoredScale_.x * parentX;
    fit = Measure(*camera, in.position, height, width);
    std::memcpy(static_cast<void*>(&last_), &in, sizeof in);
    lastFit_ = fit;
    haveLast_ = true;
  }
  // Small changes are not worth a new layout of the canvas.
  if (std::fabs(fit.scale - applied_) > applied_ * 0.01f || (fit.scale == 1.0f && applied_ != 1.0f)) {
    // A return to exactly 1 skips the 1% threshold, so a canvas back within the limits regains its
    // authored scale exactly.
    applied_ = fit.scale;
    transform().SetLocalScale(authoredScale_ * fit.scale);
  }
  if (group_ && group_->alpha != fit.alpha) group_->alpha = fit.alpha;
}

}  // namespace engine
