#pragma once
// Keeps the world's canvases: runs UI layout (size fitters, layout groups, positions) before
// pointer events and again, with widget colours, before drawing, and lists the widgets in draw
// order for the window and for pointer hit tests.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Selectable;
class RectMask2D;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class GameObject;

// The UI components of one object, kept by the components themselves as they are enabled and
// disabled, so that walking the tree needs no component searches.
struct UiNode {
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  RectMask2D* mask = nullptr;
  LayoutGroup* layout = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  Canvas* canvas = nullptr;  // from Awake to OnDestroy, enabled or not
  bool empty() const {
    return graphics.empty() && groups.empty() && !mask && !layout && !fitter && !element && !canvas;
  }
};

// One graphic as its canvas sees it this frame.
struct UiElement {
  Graphic* graphic = nullptr;
  GroupState group;
  bool clipped = false;
  Rect clip;  // screen pixels
  int depth = 0;
  int clipNode = -1;  // the innermost mask of its layer above it (UiLayer::clips), if any
};

// A RectMask2D within a layer and the mask above it in the same layer (-1: none).
struct UiClip {
  const RectTransform* rect = nullptr;
  int parent = -1;
};

// A canvas that sorts on its own (a root, or a nested one with overrideSorting) and its graphics,
// back to front.
struct UiLayer {
  Canvas* canvas = nullptr;
  const Canvas* root = nullptr;
  int sortingOrder = 0;
  bool worldSpace = false;
  int registration = 0;
  std::vector<UiElement> elements;
  std::vector<UiClip> clips;  // outer masks before inner ones
};

class CanvasSystem : public System {
 public:
  // The current world's, or nullptr without a world.
  static CanvasSystem* Get();

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(Selectable* s);
  void Unregister(Selectable* s);

  // Per-object registry (see UiNode).
  const UiNode* NodeOf(const GameObject& go) const;
  void Attach(Graphic* g);
  void Detach(Graphic* g);
  void Attach(CanvasGroup* g);
  void Detach(CanvasGroup* g);
  void SetMask(const GameObject& go, RectMask2D* mask);
  void SetLayout(const GameObject& go, LayoutGroup* layout);
  void SetFitter(const GameObject& go, ContentSizeFitter* fitter);
  void SetElement(const GameObject& go, LayoutElement* element);
  void SetCanvas(const GameObject& go, Canvas* canvas);
  // The nearest canvas at or above an object.
  Canvas* CanvasAbove(const GameObject& go) const;

  // Layout and widget colours, now.
  void Refresh();
  // Layout only: what pointer events need. Widgets recolour themselves on pointer events, and
  // the refresh before drawing catches any other change.
  void RefreshLayout();
  // Back to front: world-space canvases first, then screen-space ones by sortingOrder, ties in
  // the order the canvases were enabled; within a canvas, hierarchy order.
  std::vector<UiLayer> CollectLayers() const;
  // The graphics under a screen point that catch pointer presses, top-most first; canvases that
  // take no pointer events are not even walked.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // The same list, kept from the last call while the point and everything the hit tests read stay
  // (see HitCache).
  const std::vector<RaycastResult>& PointerHits(Vector2 screenPoint) const;
  // Everything to draw, back to front (see UiDrawList.h).
  std::vector<UiDrawItem> BuildDrawList() const;

  void LateUpdate(float deltaTime) override;

 private:
  UiNode& NodeFor(const GameObject& go);
  void Release(const GameObject& go);
  // What the pointer layers were walked from: while the world's structure, this registry and every
  // value read here stay, a new walk would find the same layers (only the mask rectangles move).
  struct PointerWatch {
    struct CanvasValues {
      const Canvas* canvas = nullptr;
      bool receives = false, overrideSorting = false, rootReceives = false, worldSpace = false, seen = false;
      int sortingOrder = 0;
      bool operator==(const CanvasValues&) const = default;
    };
    struct GroupValues {
      const CanvasGroup* group = nullptr;
      bool blocksRaycasts = false, ignoreParentGroups = false;
      bool operator==(const GroupValues&) const = default;
    };
    struct GraphicValues {
      const Graphic* graphic = nullptr;
      bool raycastTarget = false;
      bool operator==(const GraphicValues&) const = default;
    };
    bool valid = false;
    std::uint64_t structure = 0, registry = 0;
    std::vector<CanvasValues> canvases;
    std::vector<GroupValues> groups;
    std::vector<GraphicValues> graphics;
  };
  // CollectLayers, or only the layers that take pointer events (root receivesPointerEvents, and
  // for world space a camera to see them through), noting in `watch` what they were made from.
  std::vector<UiLayer> Layers(bool pointerOnly, PointerWatch* watch = nullptr) const;
  // The pointer layers, walked again only after a change (see PointerWatch).
  const std::vector<UiLayer>& PointerLayers() const;
  bool PointerWatchHolds() const;
  PointerWatch::CanvasValues ValuesOf(const Canvas& c) const;
  // The outermost canvas at or above `c` (Canvas::rootCanvas through this registry).
  const Canvas* RootCanvasOf(const Canvas& c) const;
  std::vector<RaycastResult> ComputeHits(Vector2 screenPoint, const std::vector<UiLayer>& layers) const;
  // The hits of the last test and what they were computed from. Kept only while the pointer layers
  // are screen-space and every graphic's chain up to its canvas is made of rectangles: their
  // geometry then follows from the screen, the layout epoch and those rectangles' own values,
  // each of which counts its changes. (World-space layers also follow cameras and plain transforms.)
  struct HitCache {
    bool valid = false;
    Vector2 point;
    std::uint64_t layers = 0, epoch = 0, screen = 0;
    std::vector<std::uint64_t> changes;  // of hitLinks_, in order
    std::vector<RaycastResult> hits;
  };
  // Notes, after the pointer layers are walked, which rectangles the hit tests depend on.
  void ListHitLinks() const;
  bool HitCacheHolds(Vector2 screenPoint) const;

  std::vector<Canvas*> canvases_;
  std::vector<Selectable*> selectables_;
  std::unordered_map<const GameObject*, UiNode> nodes_;
  std::vector<LayoutGroup*> layouts_;
  std::vector<ContentSizeFitter*> fitters_;
  std::uint64_t registryVersion_ = 0;  // grows with every graphic, group, mask or canvas coming or going
  mutable std::vector<UiLayer> pointerLayers_;
  mutable PointerWatch pointerWatch_;
  mutable std::uint64_t pointerLayersBuilt_ = 0;
  mutable bool hitsCacheable_ = false;
  mutable std::vector<const RectTransform*> hitLinks_;
  mutable HitCache hitCache_;
  // What the last full rewrite of positions saw (see RefreshLayout).
  std::uint64_t syncedEpoch_ = 0;
  std::uint64_t syncedScreen_ = 0;
};

// The current world's registry entry for an object, or nullptr.
const UiNode* UiNodeOf(const GameObject& go);

}  // namespace engine
