/*
 * Keeps a node of UI components per object and turns the enabled canvases into sorted layers of
 * graphics, which serve both drawing and hit testing. BuildDrawList flattens the full layers,
 * while PointerHits works on a reduced set. The pointer path is cached twice: PointerWatch holds
 * the values that shaped the layers, and HitCache the hits of the last point with the change
 * counts they depend on. Adding or removing graphics, groups, masks and canvases bumps
 * registryVersion_, which ends the watch. Refresh runs size fitters, layout groups and position
 * rewrites before the selectables update their looks.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A pointer that is not listed is ignored. The remaining entries keep their order, which matters
// for canvases_, where the position breaks sorting ties.
template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
  auto it = std::find(v.begin(), v.end(), p);
  if (it != v.end()) v.erase(it);
}

int Depth(const Component& c) {
  int d = 0;
  for (const Transform* t = c.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

// The clipping of the RectMask2D components above an object (exclusive), in screen pixels.
bool AncestorClip(const CanvasSystem& sys, const GameObject& go, Rect& clip) {
  // When the result is false, clip has not been written, so callers must look at the result before
  // using it.
  bool clipped = false;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    const UiNode* node = sys.NodeOf(t->gameObject());
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!node || !node->mask || !rt) continue;
    clip = clipped ? Rect::Intersect(clip, rt->screenRect()) : rt->screenRect();
    clipped = true;
  }
  return clipped;
}

// Passed by value down the walk, so what one object adds reaches its descendants but not its
// siblings. clipNode indexes the layer's clips; -1 means no mask was met inside this layer, though
// clipped may still be true from masks above a nested one.
struct WalkState {
  GroupState group;
  bool clipped = false;
  Rect clip;
  int clipNode = -1;
};

// `pointerOnly` leaves out the graphics that cannot catch a press. `groups` and `graphics`, when
// given, collect the values that decided what was left out.
template <class GroupList, class GraphicList>
void Walk(const CanvasSystem& sys, GameObject& go, WalkState state, UiLayer& layer, bool isLayerRoot,
          bool pointerOnly, GroupList* groups, GraphicList* graphics) {
  if (!go.activeInHierarchy()) return;
  if (const UiNode* node = sys.NodeOf(go)) {
    if (Canvas* c = node->canvas) {
      if (!c->enabled()) return;                       // a disabled canvas hides its tree
      if (!isLayerRoot && c->overrideSorting) return;  // drawn as a layer of its own
    }
    // Two passes, so that the order of groups on one object does not matter: any ignoring group
    // first resets the inherited state, then all of them apply. With an inherited alpha of 0.5 and
    // groups of 0.8 and 0.5 here, one of them ignoring, alpha becomes 0.4 rather than 0.2.
    for (const CanvasGroup* g : node->groups) {
      if (g->ignoreParentGroups) state.group = GroupState{};
      if (groups) groups->push_back({g, g->blocksRaycasts, g->ignoreParentGroups});
    }
    for (const CanvasGroup* g : node->groups) {
      state.group.alpha *= g->alpha;
      state.group.interactable = state.group.interactable && g->interactable;
      state.group.blocksRaycasts = state.group.blocksRaycasts && g->blocksRaycasts;
    }
    for (Graphic* g : node->graphics) {
      // Recorded before the filters below, so a graphic that is left out is watched too, and
      // turning its raycastTarget on later causes a rebuild.
      if (graphics) graphics->push_back({g, g->raycastTarget});
      if (pointerOnly && (!g->raycastTarget || !state.group.blocksRaycasts)) continue;
      if (!g->rectTransform()) continue;
      UiElement e;
      e.graphic = g;
      e.group = state.group;
      e.clipped = state.clipped;
      e.clip = state.clip;
      // Parents are visited before children and siblings in order, so a larger depth is drawn
      // later and lies on top within the layer.
      e.depth = static_cast<int>(layer.elements.size());
      e.clipNode = state.clipNode;
      layer.elements.push_back(e);
    }
    // Applied after the object's own graphics, so a mask clips only its descendants, as in
    // AncestorClip. The rectangle is also listed with the index of the mask around it, which lets
    // PointerLayers recompute the clipping without a new walk.
    if (node->mask)
      if (const auto* rt = dynamic_cast<const RectTransform*>(&go.transform())) {
        state.clip = state.clipped ? Rect::Intersect(state.clip, rt->screenRect()) : rt->screenRect();
        state.clipped = true;
        layer.clips.push_back({rt, state.clipNode});
        state.clipNode = static_cast<int>(layer.clips.size()) - 1;
      }
  }
  for (Transform* child : go.transform().children())
    Walk(sys, child->gameObject(), state, layer, false, pointerOnly, groups, graphics);
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Null when there is no world, no canvas system or no node for the object; the parent walks treat
// that as an object without UI components.
const UiNode* UiNodeOf(const GameObject& go) {
  World* w = World::CurrentOrNull();
  const CanvasSystem* s = w ? w->FindSystem<CanvasSystem>() : nullptr;
  return s ? s->NodeOf(go) : nullptr;
}

// Reads the pointer kept on the object instead of searching nodes_, since the parent walks ask
// this for every ancestor.
const UiNode* CanvasSystem::NodeOf(const GameObject& go) const {
  return static_cast<const UiNode*>(go.uiSlot());
}

// Makes an empty node when the object has none. Callers that may only have cleared a member
// therefore finish with Release.
UiNode& CanvasSystem::NodeFor(const GameObject& go) {
  UiNode& node = nodes_[&go];  // entries of an unordered map stay where they are
  const_cast<GameObject&>(go).SetUiSlot(&node);
  return node;
}

void CanvasSystem::Release(const GameObject& go) {
  auto it = nodes_.find(&go);
  if (it != nodes_.end() && it->second.empty()) {
    // The entry and the object's slot must go together: a slot left set would make NodeOf return a
    // pointer to an erased node.
    nodes_.erase(it);
    const_cast<GameObject&>(go).SetUiSlot(nullptr);
  }
}

void CanvasSystem::Attach(Graphic* g) {
  ++registryVersion_;
  // The order of attachment is the drawing order among graphics on the same object.
  NodeFor(g->gameObject()).graphics.push_back(g);
}

void CanvasSystem::Detach(Graphic* g) {
  ++registryVersion_;
  EraseOne(NodeFor(g->gameObject()).graphics, g);
  Release(g->gameObject());
}

void CanvasSystem::Attach(CanvasGroup* g) {
  ++registryVersion_;
  NodeFor(g->gameObject()).groups.push_back(g);
}

void CanvasSystem::Detach(CanvasGroup* g) {
  ++registryVersion_;
  EraseOne(NodeFor(g->gameObject()).groups, g);
  Release(g->gameObject());
}

void CanvasSystem::SetMask(const GameObject& go, RectMask2D* mask) {
  ++registryVersion_;
  NodeFor(go).mask = mask;
  Release(go);
}

// The previous layout group leaves layouts_ as well as the node, or RefreshLayout would go on
// running it. registryVersion_ stays as it is because Layers does not read layout groups; the same
// holds for fitters and layout elements.
void CanvasSystem::SetLayout(const GameObject& go, LayoutGroup* layout) {
  UiNode& n = NodeFor(go);
  if (n.layout) EraseOne(layouts_, n.layout);
  n.layout = layout;
  if (layout) layouts_.push_back(layout);
  Release(go);
}

void CanvasSystem::SetFitter(const GameObject& go, ContentSizeFitter* fitter) {
  UiNode& n = NodeFor(go);
  if (n.fitter) EraseOne(fitters_, n.fitter);
  n.fitter = fitter;
  if (fitter) fitters_.push_back(fitter);
  Release(go);
}

void CanvasSystem::SetElement(const GameObject& go, LayoutElement* element) {
  NodeFor(go).element = element;
  Release(go);
}

void CanvasSystem::SetCanvas(const GameObject& go, Canvas* canvas) {
  ++registryVersion_;
  NodeFor(go).canvas = canvas;
  Release(go);
}

// The walk starts at the object itself, so a canvas on it is the answer.
Canvas* CanvasSystem::CanvasAbove(const GameObject& go) const {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (const UiNode* n = NodeOf(t->gameObject()); n && n->canvas) return n->canvas;
  return nullptr;
}

CanvasSystem* CanvasSystem::Get() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<CanvasSystem>() : nullptr;
}

void CanvasSystem::Register(Canvas* c) {
  ++registryVersion_;
  // The position in this list breaks ties between layers of equal sorting order. OnEnable appends,
  // so disabling and enabling a canvas again moves it in front of its equals.
  canvases_.push_back(c);
  EventSystem::current();  // a world with a canvas takes pointer events
}

void CanvasSystem::Unregister(Canvas* c) {
  ++registryVersion_;
  EraseOne(canvases_, c);
}
void CanvasSystem::Register(Selectable* s) { selectables_.push_back(s); }
void CanvasSystem::Unregister(Selectable* s) { EraseOne(selectables_, s); }

void CanvasSystem::Refresh() {
  RefreshLayout();
  // A copy, so that a selectable registering during an update cannot invalidate the iteration.
  const std::vector<Selectable*> selectables = selectables_;
  for (Selectable* s : selectables) s->UpdateVisualState();
}

void CanvasSystem::RefreshLayout() {
  // Size fitters from the innermost out, then layout groups from the outermost in. Their setters
  // rewrite what they change, so a frame without changes costs only the checks.
  std::vector<ContentSizeFitter*> fitters = fitters_;
  // An outer fitter may depend on the size of an inner one, so deeper objects go first. Equal
  // depths keep their registration order.
  std::stable_sort(fitters.begin(), fitters.end(),
                   [](const ContentSizeFitter* a, const ContentSizeFitter* b) { return Depth(*a) > Depth(*b); });
  // The sorted list is a snapshot. Each pointer is looked up in the live list before use, because
  // an earlier SetLayout call may have led to its removal; a fitter added meanwhile waits for the
  // next refresh.
  for (ContentSizeFitter* f : fitters)
    if (std::find(fitters_.begin(), fitters_.end(), f) != fitters_.end()) f->SetLayout();
  std::vector<LayoutGroup*> layouts = layouts_;
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const LayoutGroup* a, const LayoutGroup* b) { return Depth(*a) < Depth(*b); });
  for (LayoutGroup* g : layouts)
    if (std::find(layouts_.begin(), layouts_.end(), g) != layouts_.end()) g->SetLayout();
  // Every position is rewritten only after a change that did not rewrite what it moved (screen
  // size, scale factors); anything else rewrites its own subtree when it happens.
  const std::uint64_t syncEpoch = RectTransform::syncEpoch();
  const std::uint64_t screen = Screen::version();
  if (syncEpoch != syncedEpoch_ || screen != syncedScreen_) {
    // The values read before the rewrite are the ones stored, so a further change made while it
    // runs is noticed at the next refresh.
    syncedEpoch_ = syncEpoch;
    syncedScreen_ = screen;
    const std::vector<Canvas*> canvases = canvases_;
    // Nested canvases lie inside a root's subtree, so rewriting the roots covers them as well.
    for (Canvas* c : canvases)
      if (RectTransform* rt = c->rectTransform(); rt && c->isRootCanvas()) rt->SyncSubtree();
  }
}

std::vector<UiLayer> CanvasSystem::CollectLayers() const { return Layers(false); }

// Gives the same answer as Canvas::rootCanvas, but reads the nodes directly without looking up the
// current world for each ancestor.
const Canvas* CanvasSystem::RootCanvasOf(const Canvas& c) const {
  const Canvas* root = &c;
  for (const Transform* t = c.transform().parent(); t; t = t->parent())
    if (const UiNode* n = NodeOf(t->gameObject()); n && n->canvas) root = n->canvas;
  return root;
}

// An early return leaves the remaining fields at their defaults. That is enough for comparison,
// because Layers skips the canvas on the same conditions and the skipped values cannot affect the
// result.
CanvasSystem::PointerWatch::CanvasValues CanvasSystem::ValuesOf(const Canvas& c) const {
  // Only what Layers reads, in the order it reads it.
  PointerWatch::CanvasValues v;
  v.canvas = &c;
  v.receives = c.receivesPointerEvents;
  v.overrideSorting = c.overrideSorting;
  if (!v.receives && !v.overrideSorting) return v;
  if (!c.isActiveAndEnabled()) return v;
  // One walk up for both: the canvas is a root when no canvas stands above it.
  const Canvas* root = RootCanvasOf(c);
  if (!(root == &c || c.overrideSorting)) return v;
  v.seen = true;
  v.sortingOrder = c.sortingOrder;
  v.rootReceives = root->receivesPointerEvents;
  v.worldSpace = root->renderMode() == RenderMode::WorldSpace;
  // A world-space layer needs a camera: which one is read again at every hit test.
  if (v.worldSpace) v.rootReceives = v.rootReceives && root->eventCamera() != nullptr;
  return v;
}

bool CanvasSystem::PointerWatchHolds() const {
  const PointerWatch& w = pointerWatch_;
  // These comparisons must come first, since the loops below follow stored pointers. A group or
  // graphic that was detached has bumped registryVersion_, so its pointer is not reached.
  if (!w.valid || w.structure != world().structureVersion() || w.registry != registryVersion_) return false;
  if (w.canvases.size() != canvases_.size()) return false;
  for (std::size_t i = 0; i < canvases_.size(); ++i)
    if (!(w.canvases[i] == ValuesOf(*canvases_[i]))) return false;
  for (const auto& g : w.groups)
    if (g.group->blocksRaycasts != g.blocksRaycasts || g.group->ignoreParentGroups != g.ignoreParentGroups) return false;
  for (const auto& g : w.graphics)
    if (g.graphic->raycastTarget != g.raycastTarget) return false;
  return true;
}

// The reference is to the cached list, which a later call may rebuild or update in place.
const std::vector<UiLayer>& CanvasSystem::PointerLayers() const {
  if (!PointerWatchHolds()) {
    PointerWatch w;
    pointerLayers_ = Layers(true, &w);
    // ListHitLinks reads both pointerLayers_ and pointerWatch_, so the two are stored before it
    // runs.
    pointerWatch_ = std::move(w);
    ++pointerLayersBuilt_;
    ListHitLinks();
    return pointerLayers_;
  }
  // Same layers; masks may have moved since.
  std::vector<Rect> clips;
  for (UiLayer& layer : pointerLayers_) {
    if (layer.clips.empty()) continue;
    clips.clear();
    // A mask is listed after the one around it, so clips[c.parent] is already computed: with A at
    // index 0 and B inside it with parent 0, elements under B get the intersection of A and B. A
    // mask without a parent can start from its bare rectangle because a watch that holds has no
    // nested layers, the only ones that inherit clipping from above.
    for (const UiClip& c : layer.clips)
      clips.push_back(c.parent < 0 ? c.rect->screenRect()
                                   : Rect::Intersect(clips[static_cast<std::size_t>(c.parent)], c.rect->screenRect()));
    for (UiElement& e : layer.elements)
      if (e.clipNode >= 0) e.clip = clips[static_cast<std::size_t>(e.clipNode)];
  }
  return pointerLayers_;
}

std::vector<UiLayer> CanvasSystem::Layers(bool pointerOnly, PointerWatch* watch) const {
  std::vector<UiLayer> layers;
  if (watch) {
    // The watch stores the versions and canvas values behind this result; Walk adds the groups and
    // graphics it meets. PointerWatchHolds later compares them all with the current state.
    watch->valid = true;
    watch->structure = world().structureVersion();
    watch->registry = registryVersion_;
    watch->canvases.reserve(canvases_.size());
    for (const Canvas* c : canvases_) watch->canvases.push_back(ValuesOf(*c));
  }
  auto* groups = watch ? &watch->groups : nullptr;
  auto* graphics = watch ? &watch->graphics : nullptr;
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    // Checked before any walk up the tree: a canvas that takes no pointer events and does not
    // sort on its own is either such a root or a nested canvas, neither of them a pointer layer.
    // This keeps display-only world-space canvases (one over every head) out of hit tests.
    if (pointerOnly && !c->receivesPointerEvents && !c->overrideSorting) continue;
    // A nested canvas that does not override sorting makes no layer here, because the walk of the
    // canvas above it includes its graphics.
    if (!c->isActiveAndEnabled() || !(c->isRootCanvas() || c->overrideSorting)) continue;
    UiLayer layer;
    layer.canvas = c;
    layer.root = c->rootCanvas();
    if (pointerOnly && !layer.root->receivesPointerEvents) continue;
    layer.sortingOrder = c->sortingOrder;
    layer.worldSpace = layer.root->renderMode() == RenderMode::WorldSpace;
    layer.registration = static_cast<int>(i);
    if (pointerOnly && layer.worldSpace && !layer.root->eventCamera()) continue;
    WalkState state;
    if (!c->isRootCanvas()) {
      // A nested layer inherits the groups and masks above it, which no watch follows.
      if (const Transform* p = c->transform().parent()) state.group = EffectiveGroupState(p->gameObject());
      state.clipped = AncestorClip(*this, c->gameObject(), state.clip);
      // One such layer keeps the watch from holding, so each PointerLayers call walks the trees
      // again and ListHitLinks turns hit caching off.
      if (watch) watch->valid = false;
    }
    Walk(*this, c->gameObject(), state, layer, true, pointerOnly, groups, graphics);
    layers.push_back(std::move(layer));
  }
  // The result runs from back to front, which is the order BuildDrawList emits. ComputeHits needs
  // the front first and so compares layer indices the other way round.
  std::stable_sort(layers.begin(), layers.end(), [](const UiLayer& a, const UiLayer& b) {
    if (a.worldSpace != b.worldSpace) return a.worldSpace;  // the 3D view (and its canvases) first
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.registration < b.registration;
  });
  return layers;
}

// Collects the rectangles whose movement could alter a hit: each element's chain of parents up to
// its canvas, and the canvas itself. Caching is given up for world-space layers, whose camera is
// not tracked here, for nested layers, and for chains interrupted by a plain Transform, which has
// no change count to compare.
void CanvasSystem::ListHitLinks() const {
  hitLinks_.clear();
  hitsCacheable_ = pointerWatch_.valid;
  for (const UiLayer& layer : pointerLayers_) {
    if (!hitsCacheable_) break;
    const RectTransform* root = layer.canvas->rectTransform();
    if (layer.worldSpace || !layer.canvas->isRootCanvas() || !root) {
      hitsCacheable_ = false;
      break;
    }
    // Masks need no entries of their own, because a mask that clips an element is one of its
    // ancestors and so already on the chain.
    for (const UiElement& e : layer.elements) {
      const Transform* t = &e.graphic->transform();
      for (; t && t != root; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt) break;
        hitLinks_.push_back(rt);
      }
      if (t != root) {
        hitsCacheable_ = false;
        break;
      }
    }
    hitLinks_.push_back(root);
  }
  // Elements share ancestors, so the list holds many repeats. Sorting brings them together for
  // unique to drop, leaving one change count to check per rectangle.
  std::sort(hitLinks_.begin(), hitLinks_.end());
  hitLinks_.erase(std::unique(hitLinks_.begin(), hitLinks_.end()), hitLinks_.end());
  if (!hitsCacheable_) hitLinks_.clear();
  // The cached change counts are matched to hitLinks_ by index, so they mean nothing once the list
  // has been rebuilt.
  hitCache_.valid = false;
}

// To be called only after PointerWatchHolds has returned true, because the loop below follows the
// stored rectangle pointers.
bool CanvasSystem::HitCacheHolds(Vector2 p) const {
  const HitCache& c = hitCache_;
  if (!c.valid || !hitsCacheable_ || c.layers != pointerLayersBuilt_) return false;
  // Bit for bit: the same point, not a nearby one.
  if (std::memcmp(&c.point, &p, sizeof p) != 0) return false;
  if (c.epoch != RectTransform::layoutEpoch() || c.screen != Screen::version()) return false;
  for (std::size_t i = 0; i < hitLinks_.size(); ++i)
    if (hitLinks_[i]->changeCount() != c.changes[i]) return false;
  return true;
}

const std::vector<RaycastResult>& CanvasSystem::PointerHits(Vector2 screenPoint) const {
  // The watch first: it also tells that every listed rectangle is still there.
  if (PointerWatchHolds() && HitCacheHolds(screenPoint)) return hitCache_.hits;
  HitCache& c = hitCache_;
  // Read before the walk, so that a change made while testing is seen at the next call.
  c.epoch = RectTransform::layoutEpoch();
  c.screen = Screen::version();
  const std::vector<UiLayer>& layers = PointerLayers();
  c.changes.clear();
  // Read after PointerLayers, which may have replaced hitLinks_, and before ComputeHits, so that a
  // rectangle changed during the test no longer matches at the next call.
  for (const RectTransform* rt : hitLinks_) c.changes.push_back(rt->changeCount());
  c.hits = ComputeHits(screenPoint, layers);
  c.point = screenPoint;
  c.layers = pointerLayersBuilt_;
  c.valid = hitsCacheable_;
  return c.hits;
}

// Returns a copy, which later calls leave alone, unlike the reference from PointerHits.
std::vector<RaycastResult> CanvasSystem::RaycastAll(Vector2 screenPoint) const { return PointerHits(screenPoint); }

std::vector<RaycastResult> CanvasSystem::ComputeHits(Vector2 screenPoint, const std::vector<UiLayer>& layers) const {
  struct Hit {
    RaycastResult r;
    int layerIndex;
    bool worldSpace;
  };
  std::vector<Hit> hits;
  // Only canvases that take pointer events are walked (see Layers).
  for (std::size_t li = 0; li < layers.size(); ++li) {
    const UiLayer& layer = layers[li];
    const Camera* cam = layer.worldSpace ? layer.root->eventCamera() : nullptr;
    for (const UiElement& e : layer.elements) {
      Graphic* g = e.graphic;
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
      // Only world-space hits are given a distance, which is why the sort below compares it only
      // between two of them.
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
  // Puts the front-most hit first. Among screen-space hits the layer outranks the depth, so depth
  // 1 in layer 3 comes before depth 9 in layer 2. Among world-space hits the nearer one wins,
  // whatever the sorting orders, and layer and depth only settle equal distances.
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
  const std::vector<UiLayer> layers = CollectLayers();
  std::size_t total = 0;
  for (const UiLayer& layer : layers) total += layer.elements.size();
  items.reserve(total);
  for (const UiLayer& layer : layers) {
    // Only the root canvas's scale counts, so a scale factor set on a nested canvas has no effect
    // on its items.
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
      // Colour, tint and group alpha all multiply: 0.8, 0.5 and 0.5 give 0.2.
      item.color.a *= e.group.alpha;
      // clipRect is filled in regardless, so readers must test clipped first; world-space items
      // are not marked, even under a mask.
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

// Canvas::ForceUpdateCanvases calls Refresh too, so it can run several times in one frame; the
// elapsed time plays no part in it.
void CanvasSystem::LateUpdate(float /*deltaTime*/) { Refresh(); }

}  // namespace engine
