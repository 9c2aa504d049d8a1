#include "engine/ui/WorldCanvasSizer.h"

#include <algorithm>
#include <cmath>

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
  group_->blocksRaycasts = false;
}

float WorldCanvasSizer::appliedAlpha() const { return group_ ? group_->alpha : 1.0f; }

WorldCanvasSizer::Fit WorldCanvasSizer::Measure(const Camera& camera, Vector3 position, float worldHeight,
                                                float worldWidth) const {
  Fit fit;
  const Transform& view = camera.transform();
  const float depth = Vector3::Dot(position - view.position(), view.forward());
  if (depth <= camera.nearClipPlane || worldHeight <= 0.0f) {
    fit.alpha = 0.0f;
    return fit;
  }
  const float screenH = static_cast<float>(camera.pixelHeight());
  const float pixelsPerMetre =
      camera.orthographic ? screenH / (2.0f * camera.orthographicSize)
                          : screenH / (2.0f * depth * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad));
  const float pixels = worldHeight * pixelsPerMetre;
  const float k = referenceScreenHeight > 0.0f ? screenH / referenceScreenHeight : 1.0f;
  const float lo = std::min(minPixelHeight, maxPixelHeight) * k, hi = std::max(minPixelHeight, maxPixelHeight) * k;
  fit.scale = std::clamp(pixels, lo, hi) / pixels;
  // Fade by how far the scaled canvas lies inside the screen's edges.
  const Vector3 p = camera.WorldToScreenPoint(position);
  const Rect r = camera.pixelRect();
  const float halfW = worldWidth * pixelsPerMetre * fit.scale * 0.5f, halfH = pixels * fit.scale * 0.5f;
  const float inside = std::min({p.x - halfW - r.x, r.xMax() - (p.x + halfW), p.y - halfH - r.y, r.yMax() - (p.y + halfH)});
  fit.alpha = edgeFadePixels > 0.0f ? std::clamp(inside / edgeFadePixels, 0.0f, 1.0f) : (inside >= 0.0f ? 1.0f : 0.0f);
  return fit;
}

void WorldCanvasSizer::LateUpdate() {
  const Camera* camera = Camera::main();
  const RectTransform* rect = rect_;
  if (!camera || !rect || !group_) return;
  // The canvas's size in metres at its authored scale, whatever its parents' scale.
  const Vector3 lossy = transform().lossyScale();
  const Vector3 local = transform().localScale();
  const float parentY = local.y != 0.0f ? lossy.y / local.y : 1.0f, parentX = local.x != 0.0f ? lossy.x / local.x : 1.0f;
  const float height = rect->rect().height * authoredScale_.y * parentY;
  const float width = rect->rect().width * authoredScale_.x * parentX;
  const Fit fit = Measure(*camera, transform().position(), height, width);
  // Small changes are not worth a new layout of the canvas.
  if (std::fabs(fit.scale - applied_) > applied_ * 0.01f || (fit.scale == 1.0f && applied_ != 1.0f)) {
    applied_ = fit.scale;
    transform().SetLocalScale(authoredScale_ * fit.scale);
  }
  if (group_ && group_->alpha != fit.alpha) group_->alpha = fit.alpha;
}

}  // namespace engine
