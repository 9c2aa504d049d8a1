#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
  auto it = std::find(v.begin(), v.end(), p);
  if (it != v.end()) v.erase(it);
}

bool StartsOwnLayer(const GameObject& go) {
  const auto* c = go.GetComponent<Canvas>();
  return c && c->enabled() && c->overrideSorting;
}

bool HiddenByCanvas(const GameObject& go) {
  const auto* c = go.GetComponent<Canvas>();
  return c && !c->enabled();
}

void FitSizes(RectTransform& rt) {
  for (Transform* child : rt.children())
    if (auto* c = dynamic_cast<RectTransform*>(child); c && c->gameObject().activeInHierarchy()) FitSizes(*c);
  if (auto* f = rt.gameObject().GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
}

void ArrangeChildren(RectTransform& rt) {
  if (auto* g = rt.gameObject().GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
  for (Transform* child : rt.children())
    if (auto* c = dynamic_cast<RectTransform*>(child); c && c->gameObject().activeInHierarchy()) ArrangeChildren(*c);
}

// The clipping of the RectMask2D components above an object (exclusive), in screen pixels.
bool AncestorClip(const GameObject& go, Rect& clip) {
  bool clipped = false;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    const auto* mask = t->gameObject().GetComponent<RectMask2D>();
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!mask || !mask->enabled() || !rt) continue;
    clip = clipped ? Rect::Intersect(clip, rt->screenRect()) : rt->screenRect();
    clipped = true;
  }
  return clipped;
}

struct WalkState {
  GroupState group;
  bool clipped = false;
  Rect clip;
};

void Walk(GameObject& go, WalkState state, UiLayer& layer, bool isLayerRoot) {
  if (!go.activeInHierarchy() || HiddenByCanvas(go)) return;
  if (!isLayerRoot && StartsOwnLayer(go)) return;  // drawn and hit-tested as a layer of its own
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) state.group = GroupState{};
  }
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    state.group.alpha *= g->alpha;
    state.group.interactable = state.group.interactable && g->interactable;
    state.group.blocksRaycasts = state.group.blocksRaycasts && g->blocksRaycasts;
  }
  for (Graphic* g : go.GetComponents<Graphic>()) {
    if (!g->enabled() || !g->rectTransform()) continue;
    UiElement e;
    e.graphic = g;
    e.group = state.group;
    e.clipped = state.clipped;
    e.clip = state.clip;
    e.depth = static_cast<int>(layer.elements.size());
    layer.elements.push_back(e);
  }
  if (const auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled())
    if (const auto* rt = dynamic_cast<const RectTransform*>(&go.transform())) {
      state.clip = state.clipped ? Rect::Intersect(state.clip, rt->screenRect()) : rt->screenRect();
      state.clipped = true;
    }
  for (Transform* child : go.transform().children()) Walk(child->gameObject(), state, layer, false);
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

CanvasSystem* CanvasSystem::Get() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<CanvasSystem>() : nullptr;
}

void CanvasSystem::Register(Canvas* c) {
  canvases_.push_back(c);
  EventSystem::current();  // a world with a canvas takes pointer events
}

void CanvasSystem::Unregister(Canvas* c) { EraseOne(canvases_, c); }
void CanvasSystem::Register(Selectable* s) { selectables_.push_back(s); }
void CanvasSystem::Unregister(Selectable* s) { EraseOne(selectables_, s); }

void CanvasSystem::Refresh() {
  // Copies: layout may enable or disable objects through user code in rare cases.
  const std::vector<Canvas*> canvases = canvases_;
  for (Canvas* c : canvases) {
    if (!c->isRootCanvas()) continue;
    RectTransform* rt = c->rectTransform();
    if (!rt || !c->gameObject().activeInHierarchy()) continue;
    FitSizes(*rt);
    ArrangeChildren(*rt);
    rt->SyncSubtree();
  }
  const std::vector<Selectable*> selectables = selectables_;
  for (Selectable* s : selectables) s->UpdateVisualState();
}

std::vector<UiLayer> CanvasSystem::CollectLayers() const {
  std::vector<UiLayer> layers;
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    if (!c->isActiveAndEnabled() || !(c->isRootCanvas() || c->overrideSorting)) continue;
    UiLayer layer;
    layer.canvas = c;
    layer.root = c->rootCanvas();
    layer.sortingOrder = c->sortingOrder;
    layer.worldSpace = layer.root->renderMode() == RenderMode::WorldSpace;
    layer.registration = static_cast<int>(i);
    WalkState state;
    if (!c->isRootCanvas()) {
      // A nested layer inherits the groups and masks above it.
      if (const Transform* p = c->transform().parent()) state.group = EffectiveGroupState(p->gameObject());
      state.clipped = AncestorClip(c->gameObject(), state.clip);
    }
    Walk(c->gameObject(), state, layer, true);
    layers.push_back(std::move(layer));
  }
  std::stable_sort(layers.begin(), layers.end(), [](const UiLayer& a, const UiLayer& b) {
    if (a.worldSpace != b.worldSpace) return a.worldSpace;  // the 3D view (and its canvases) first
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.registration < b.registration;
  });
  return layers;
}

std::vector<RaycastResult> CanvasSystem::RaycastAll(Vector2 screenPoint) const {
  struct Hit {
    RaycastResult r;
    int layerIndex;
    bool worldSpace;
  };
  std::vector<Hit> hits;
  const std::vector<UiLayer> layers = CollectLayers();
  for (std::size_t li = 0; li < layers.size(); ++li) {
    const UiLayer& layer = layers[li];
    if (!layer.root->receivesPointerEvents) continue;
    const Camera* cam = layer.worldSpace ? layer.root->eventCamera() : nullptr;
    if (layer.worldSpace && !cam) continue;
    for (const UiElement& e : layer.elements) {
      Graphic* g = e.graphic;
      if (!g->raycastTarget || !e.group.blocksRaycasts) continue;
      if (e.clipped && !e.clip.Contains(screenPoint)) continue;
      const RectTransform& rt = *g->rectTransform();
      if (!RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, cam)) continue;
      Hit h;
      h.r.gameObject = &g->gameObject();
      h.r.graphic = g;
      h.r.canvas = layer.canvas;
      h.r.screenPosition = screenPoint;
      h.r.sortingOrder = layer.sortingOrder;
      h.r.depth = e.depth;
      if (cam) {
        Vector3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screenPoint, cam, world))
          h.r.distance = Vector3::Distance(world, cam->transform().position());
      }
      h.layerIndex = static_cast<int>(li);
      h.worldSpace = layer.worldSpace;
      hits.push_back(h);
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.worldSpace != b.worldSpace) return !a.worldSpace;  // screen-space UI covers the 3D view
    if (a.worldSpace && a.r.distance != b.r.distance) return a.r.distance < b.r.distance;
    if (a.layerIndex != b.layerIndex) return a.layerIndex > b.layerIndex;
    return a.r.depth > b.r.depth;
  });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.r);
  return out;
}

std::vector<UiDrawItem> CanvasSystem::BuildDrawList() const {
  std::vector<UiDrawItem> items;
  for (const UiLayer& layer : CollectLayers()) {
    const float scale = layer.worldSpace ? 1.0f : layer.root->scaleFactor();
    for (const UiElement& e : layer.elements) {
      const Graphic* g = e.graphic;
      UiDrawItem item;
      item.graphic = g;
      item.canvas = layer.canvas;
      item.worldSpace = layer.worldSpace;
      item.sortingOrder = layer.sortingOrder;
      g->rectTransform()->GetWorldCorners(item.corners);
      item.color = Multiply(g->color, g->tint);
      item.color.a *= e.group.alpha;
      item.clipped = e.clipped && !layer.worldSpace;
      item.clipRect = e.clip;
      item.canvasScale = scale;
      if (const auto* img = dynamic_cast<const Image*>(g)) {
        item.kind = UiDrawItem::Kind::Image;
        item.sprite = img->sprite;
        item.imageType = img->type;
        item.fillMethod = img->fillMethod;
        item.fillAmount = img->fillAmount();
        item.fillOrigin = img->fillOrigin;
        item.fillClockwise = img->fillClockwise;
        item.preserveAspect = img->preserveAspect;
      } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
        item.kind = UiDrawItem::Kind::RawImage;
        item.texture = raw->texture;
        item.uvRect = raw->uvRect;
      } else if (const auto* text = dynamic_cast<const Text*>(g)) {
        item.kind = UiDrawItem::Kind::Text;
        item.text = text->text;
        item.font = text->font;
        item.fontSize = static_cast<float>(text->fontSize);
        item.fontStyle = text->fontStyle;
        item.alignment = text->alignment;
        item.lineSpacing = text->lineSpacing;
        item.wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
      } else {
        continue;  // a graphic kind the window does not know
      }
      items.push_back(std::move(item));
    }
  }
  return items;
}

void CanvasSystem::LateUpdate(float /*deltaTime*/) { Refresh(); }

}  // namespace engine
