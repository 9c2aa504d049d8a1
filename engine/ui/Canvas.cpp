/*
 * Keeps canvas scale, render mode and root status in step with the rectangles below them. Setters
 * that alter a scale only invalidate the layout and leave the rewrite to a later refresh, while
 * changes confined to one canvas's tree drop the caches and rewrite that subtree at once. Awake
 * and OnDestroy record the canvas with its RectTransform and the canvas system; walks up the
 * parents then read those records to find the root or sorting canvas.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasScaler::Awake() { RectTransform::InvalidateLayout(); }
void CanvasScaler::OnDestroy() { RectTransform::InvalidateLayout(); }

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  RectTransform::InvalidateLayout();
}

void CanvasScaler::SetScaleFactor(float s) {
  // Canvas sizes are pixels divided by this factor, so zero and negative values fall back to 1.
  scaleFactor_ = s > 0.0f ? s : 1.0f;
  RectTransform::InvalidateLayout();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
  referenceResolution_ = r;
  RectTransform::InvalidateLayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = Mathf::Clamp01(match);
  RectTransform::InvalidateLayout();
}

float CanvasScaler::ComputeScaleFactor() const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
  // Blending logarithms lets opposite ratios cancel. With a reference of 800x600 and a 1600x300
  // window, logW is 1 and logH is -1, so a match of 0.5 gives 2^0 = 1, where averaging the ratios
  // 2 and 0.5 would give 1.25.
  const float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
  const float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
  return std::pow(2.0f, logW + (logH - logW) * match_);
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  const bool wasScreen = renderMode_ != RenderMode::WorldSpace;
  renderMode_ = mode;
  RectTransform::DropCaches();  // only this canvas's own tree moves, and it is rewritten below
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (rt->canvasHere_ == this) rt->RefreshHearing();
  // Only a root is reset: a nested canvas was not covering the screen itself, so its own placement
  // stays.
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

void Canvas::SetScaleFactor(float s) {
  scaleFactor_ = s > 0.0f ? s : 1.0f;
  RectTransform::InvalidateLayout();
}

namespace {
Canvas* CanvasOn(const GameObject& go) {
  const UiNode* n = UiNodeOf(go);
  return n ? n->canvas : nullptr;
}
}  // namespace

// Disabled canvases above still count, because a node holds its canvas from Awake to OnDestroy,
// not from OnEnable to OnDisable.
bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (CanvasOn(t->gameObject())) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = CanvasOn(t->gameObject())) root = c;
  return root;
}

const Canvas* Canvas::rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }

// Stops at the nearest canvas that overrides sorting or is a root. The fallback covers a canvas
// not recorded on any node, such as one whose Awake found no RectTransform.
const Canvas* Canvas::sortingCanvas() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const Canvas* c = CanvasOn(t->gameObject()))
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
  rt->RefreshHearing();
  if (auto* s = CanvasSystem::Get()) s->SetCanvas(gameObject(), this);
  // Canvases below stop being roots; all of them are in the tree rewritten here.
  RectTransform::DropCaches();
  rt->SyncSubtree();
}

void Canvas::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->Register(this);
  // Refreshes skip disabled canvases, so a screen or scale change meanwhile is caught up here.
  if (auto* rt = rectTransform()) rt->SyncSubtree();
}

void Canvas::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->Unregister(this);
}

void Canvas::OnDestroy() {
  RectTransform* rt = rectTransform();
  if (rt && rt->canvasHere_ == this) {
    rt->canvasHere_ = nullptr;
    rt->RefreshHearing();
  }
  // The node must drop this canvas before the subtree is rewritten, or the root walks of canvases
  // below would still find it.
  if (auto* s = CanvasSystem::Get()) s->SetCanvas(gameObject(), nullptr);
  RectTransform::DropCaches();
  // Canvases below may have become roots. (When the whole object goes, its children went first.)
  if (rt) rt->SyncSubtree();
}

}  // namespace engine
