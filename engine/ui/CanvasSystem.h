#pragma once
// Keeps the world's canvases: runs UI layout (size fitters, layout groups, positions, widget
// colours) before pointer events and again before drawing, and lists the widgets in draw order
// for the window and for pointer hit tests.
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;

// One graphic as its canvas sees it this frame.
struct UiElement {
  Graphic* graphic = nullptr;
  GroupState group;
  bool clipped = false;
  Rect clip;  // screen pixels
  int depth = 0;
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
};

class CanvasSystem : public System {
 public:
  // The current world's, or nullptr without a world.
  static CanvasSystem* Get();

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(Selectable* s);
  void Unregister(Selectable* s);

  // Layout and widget colours, now.
  void Refresh();
  // Back to front: world-space canvases first, then screen-space ones by sortingOrder, ties in
  // the order the canvases were enabled; within a canvas, hierarchy order.
  std::vector<UiLayer> CollectLayers() const;
  // The graphics under a screen point that catch pointer presses, top-most first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // Everything to draw, back to front (see UiDrawList.h).
  std::vector<UiDrawItem> BuildDrawList() const;

  void LateUpdate(float deltaTime) override;

 private:
  std::vector<Canvas*> canvases_;
  std::vector<Selectable*> selectables_;
};

}  // namespace engine
