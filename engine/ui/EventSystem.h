#pragma once
// Turns pointer input (the mouse's left and right buttons, or touches by finger id) into UI events: enter
// and exit, down and up, clicks, drags; and keeps the selected widget (a focused text field).
// The widget that receives a press is the top-most graphic under the pointer that catches
// presses (raycastTarget, in no canvas group that lets presses through); the event then goes to
// the nearest handler at or above it. A widget that is not interactable ignores it, so presses
// never fall through to widgets below a top-most one.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem : public System {
 public:
  // The current world's (made on first use), or nullptr without a world.
  static EventSystem* current();

  // Pixels a pointer must move before a drag begins.
  float pixelDragThreshold = 10.0f;
  bool sendPointerEvents = true;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  // Whether the mouse pointer is over a UI graphic that catches presses.
  bool IsPointerOverGameObject() const { return IsPointerOverGameObject(kMousePointerId); }
  // The same for a touch by finger id (mouse ids are negative).
  bool IsPointerOverGameObject(int pointerId) const;
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // The state of a pointer seen this frame, or nullptr.
  const PointerEventData* GetPointerData(int pointerId) const;

  void EarlyUpdate(float deltaTime) override;
  void OnSceneUnloaded() override;

 private:
  void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool isTouch,
                      bool trackHover);
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  static bool StillHovered(const PointerEventData& data, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* currentOverGo);

  std::map<int, PointerEventData> pointers_;
  std::map<int, bool> seenPosition_;
  Ref<GameObject> selected_;
  bool selectionGuard_ = false;
};

}  // namespace engine
