#pragma once
// Pointer events and the interfaces through which components receive them. A component takes
// part by deriving from the interfaces it needs, e.g.
//   class FixedTouchField : public Component, public IPointerDownHandler, public IPointerUpHandler
// The event system finds handlers from the widget under the pointer upwards, as the usual engine.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;
class Canvas;

// The mouse's left, right and middle buttons are pointers -1, -2, -3; touches use their finger id.
inline constexpr int kMousePointerId = -1;
inline constexpr int kRightMousePointerId = -2;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  Vector2 screenPosition;
  float distance = 0.0f;  // from the camera, for world-space canvases
  int sortingOrder = 0;
  int depth = 0;  // draw order within its canvas
  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct BaseEventData {
  bool used = false;
  void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
  enum class InputButton { Left, Right, Middle };

  int pointerId = kMousePointerId;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  int clickCount = 0;
  float clickTime = 0.0f;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The objects the pointer is over: the hit widget and its ancestors.
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect(BaseEventData& e) = 0;
};

}  // namespace engine
