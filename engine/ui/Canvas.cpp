#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::pow(2.0f, logW + (logH - logW) * m);
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  const bool wasScreen = renderMode_ != RenderMode::WorldSpace;
  renderMode_ = mode;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (wasScreen && mode == RenderMode::WorldSpace && isRootCanvas()) {
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalPosition({0, 0, 0});
  }
  rt->SyncSubtree();
}

float Canvas::scaleFactor() const {
  if (renderMode_ != RenderMode::WorldSpace && isRootCanvas())
    if (const auto* scaler = GetComponent<CanvasScaler>()) return scaler->ComputeScaleFactor();
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float s) { scaleFactor_ = s > 0.0f ? s : 1.0f; }

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

const Canvas* Canvas::rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }

const Canvas* Canvas::sortingCanvas() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const auto* c = t->gameObject().GetComponent<Canvas>())
      if (c->overrideSorting || c->isRootCanvas()) return c;
  return this;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

const Camera* Canvas::eventCamera() const {
  if (const Camera* c = rootCanvas()->worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::ForceUpdateCanvases() {
  if (auto* s = CanvasSystem::Get()) s->Refresh();
}

void Canvas::Awake() {
  auto* rt = rectTransform();
  if (!rt) {
    Debug::LogError("Canvas on '" + gameObject().name() + "' needs an object created with a RectTransform");
    return;
  }
  rt->canvasHere_ = this;
  rt->SyncSubtree();
}

void Canvas::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->Register(this);
}

void Canvas::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->Unregister(this);
}

void Canvas::OnDestroy() {
  if (auto* rt = rectTransform(); rt && rt->canvasHere_ == this) rt->canvasHere_ = nullptr;
}

}  // namespace engine
