/*
 * Turns each frame's mouse and touch input into handler calls on objects. EarlyUpdate brings the
 * layout up to date, then hands each active pointer to ProcessPointer, which hit-tests it and runs
 * the hover, press, release and drag steps in that order. State between frames lives in pointers_,
 * keyed by pointer id: finger entries are erased on release, mouse entries stay until the scene
 * unloads. The selection is separate state, cleared when a left press or touch lands elsewhere.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  CanvasSystem* canvases = world().FindSystem<CanvasSystem>();
  return canvases ? canvases->RaycastAll(screenPoint) : std::vector<RaycastResult>{};
}

// Negative ids all test the mouse position, which the mouse buttons share. A finger id absent from
// this frame's touches gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const InputState& in = world().input();
  if (pointerId < 0) return !RaycastAll(in.mousePosition()).empty();
  for (const Touch& t : in.touches())
    if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
  return false;
}

// A finger's entry is erased once its release is processed, so the returned pointer must not be
// kept across frames.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selectionGuard_) return;  // a select handler choosing another object would loop
  if (selected_.get() == go) return;
  selectionGuard_ = true;
  BaseEventData e;
  GameObject* old = selected_.get();
  // Stored before the handlers run, so both the deselect and the select handler already see the
  // new selection. A nested call from either is dropped, not queued.
  selected_ = go;
  ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
  ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
  selectionGuard_ = false;
}

// Pressing the selected object, or a child that resolves to it, keeps the selection. This only
// clears; selecting something new takes a separate SetSelectedGameObject call.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo) {
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  if (selectable != selected_.get()) SetSelectedGameObject(nullptr);
}

// Whether the pointer stays over the very chain it hovers, which then has nothing to hear.
bool EventSystem::StillHovered(const PointerEventData& data, GameObject* newEnter) {
  if (newEnter != data.pointerEnter.get()) return false;
  // hovered lists the hit object first and its root last, so the upward walk must match it entry
  // by entry and end at the same length. Reparenting an ancestor therefore counts as a change.
  std::size_t i = 0;
  for (Transform* t = newEnter ? &newEnter->transform() : nullptr; t; t = t->parent(), ++i)
    if (i >= data.hovered.size() || data.hovered[i].get() != &t->gameObject()) return false;
  return i == data.hovered.size();
}

// Sends exits to objects that left the chain, then enters to those new to it. Moving between two
// buttons of one panel exits the first and enters the second, while the panel hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  if (StillHovered(data, newEnter)) return;
  std::vector<GameObject*> chain;
  for (Transform* t = newEnter ? &newEnter->transform() : nullptr; t; t = t->parent())
    chain.push_back(&t->gameObject());
  auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
  // Copy: handlers may destroy objects or change the hover state.
  std::vector<Ref<GameObject>> previous = data.hovered;
  for (auto& ref : previous)
    if (GameObject* g = ref.get(); g && !inChain(g))
      ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (GameObject* g : chain) {
    const bool wasHovered =
        std::any_of(previous.begin(), previous.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
    if (!wasHovered)
      ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
  // Written after the handlers, so during exit and enter calls pointerEnter and hovered still
  // describe the previous hover.
  data.hovered.clear();
  for (GameObject* g : chain) data.hovered.emplace_back(g);
  data.pointerEnter = newEnter;
}

// Handles both edges in one call, so a tap that starts and ends within one frame still gets down,
// up and click in order.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
  using namespace ExecuteEvents;
  GameObject* over = data.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    data.eligibleForClick = true;
    // A zero delta makes ProcessDrag return early, so no drag begins in the frame of the press.
    data.delta = {};
    data.dragging = false;
    // Reset before the potential-drag handler runs, which can clear it to let the drag begin with
    // the first movement.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Only the primary button moves the selection: turning the camera with the right button
    // keeps a text field's focus.
    if (data.button == PointerEventData::InputButton::Left) DeselectIfSelectionChanged(over);
    // Touches hover only while down: they enter here and exit on release, because EarlyUpdate
    // turns off hover tracking for them.
    if (isTouch) HandleEnterExit(data, over);
    GameObject* pressedGo =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler to take the press, the click handler becomes the pressed object, so a
    // widget that handles only clicks can still match on release.
    if (!pressedGo) pressedGo = GetEventHandler<IPointerClickHandler>(over);
    data.clickCount = 1;
    data.clickTime = Time::unscaledTime();
    data.pointerPress = pressedGo;
    data.rawPointerPress = over;
    data.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.get())
      Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
  if (released) {
    // The object under the pointer may have changed in the press handlers of this same frame.
    over = data.pointerCurrentRaycast.gameObject.get();
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* upHandler = GetEventHandler<IPointerClickHandler>(over);
    GameObject* press = data.pointerPress.get();
    // Press and release must resolve to the same object. Pressing a button's background and
    // releasing on its label counts as a click; releasing on a neighbouring button does not.
    if (press && press == upHandler && data.eligibleForClick) {
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (data.pointerDrag && data.dragging) {
      ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // The end of the drag comes after up and drop, and its handler still sees dragging as true.
    if (data.pointerDrag && data.dragging)
      Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (isTouch) HandleEnterExit(data, nullptr);
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  using namespace ExecuteEvents;
  if (!data.pointerDrag || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    // Measures the whole distance from the press point, not one frame's movement, by comparing
    // squares. With a threshold of 10, an offset of (6, 8) gives 100 against 100 and starts the
    // drag.
    const bool beyond = (data.position - data.pressPosition).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold;
    if (data.useDragThreshold && !beyond) return;
    Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // A drag taken over by another object (a scroll view under a button) ends the press.
  if (data.pointerPress && data.pointerPress.get() != data.pointerDrag.get()) {
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released, bool isTouch,
                                 bool trackHover) {
  // Indexing adds a false entry for a new id, so a pointer's first frame has a zero delta instead
  // of a jump from the default position.
  const bool known = seenPosition_[data.pointerId];
  data.delta = known ? position - data.position : Vector2{};
  data.position = position;
  seenPosition_[data.pointerId] = true;
  const CanvasSystem* canvases = world().FindSystem<CanvasSystem>();
  const std::vector<RaycastResult>* hits = canvases ? &canvases->PointerHits(position) : nullptr;
  // Hits come top-most first, so the front one wins. It is copied because the list belongs to the
  // canvas system's cache, which a later hit test can replace.
  data.pointerCurrentRaycast = !hits || hits->empty() ? RaycastResult{} : hits->front();
  if (trackHover) HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
  ProcessPress(data, pressed, released, isTouch);
  if (!released) ProcessDrag(data);
}

void EventSystem::EarlyUpdate(float /*deltaTime*/) {
  if (!sendPointerEvents) return;
  // Hit tests read the rectangles, so layout has to be current before the first pointer is
  // processed.
  if (CanvasSystem* canvases = world().FindSystem<CanvasSystem>()) canvases->RefreshLayout();
  const InputState& in = world().input();
  // While there are touches the mouse is not processed at all, as this branch returns at its end.
  if (in.touchCount() > 0) {
    std::vector<int> live;
    for (const Touch& t : in.touches()) {
      live.push_back(t.fingerId);
      PointerEventData& data = pointers_[t.fingerId];
      data.pointerId = t.fingerId;
      const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      ProcessPointer(data, t.position, t.phase == TouchPhase::Began, released, true, false);
      if (released) {
        // Erasing both records lets a reused finger id start fresh, with no old position to take a
        // delta from.
        pointers_.erase(t.fingerId);
        seenPosition_.erase(t.fingerId);
      }
    }
    // A finger that vanished without an end (the window lost it) is released where it was.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
      if (it->first >= 0 && std::find(live.begin(), live.end(), it->first) == live.end()) {
        ProcessPress(it->second, false, true, true);
        seenPosition_.erase(it->first);
        it = pointers_.erase(it);
      } else {
        ++it;
      }
    }
    return;
  }
  // No touches are left, so remaining finger pointers get their release before the mouse is
  // handled. Mouse ids are negative and are passed over.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (it->first >= 0) {
      ProcessPress(it->second, false, true, true);
      seenPosition_.erase(it->first);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  PointerEventData& mouse = pointers_[kMousePointerId];
  mouse.pointerId = kMousePointerId;
  ProcessPointer(mouse, in.mousePosition(), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), false, true);
  // The right button is a pointer of its own (-2): it presses and drags what lies under it, such
  // as a camera's touch field, while widgets answer the left button only. Hovering stays with
  // the left pointer.
  const bool rightActive = in.GetMouseButton(1) || in.GetMouseButtonUp(1);
  PointerEventData& right = pointers_[kRightMousePointerId];
  right.pointerId = kRightMousePointerId;
  right.button = PointerEventData::InputButton::Right;
  // Also runs while a press or drag is still recorded, and treats a button that is simply up as
  // released. A button-up that fell in a frame taken by touches thus still ends the press.
  if (rightActive || right.pointerPress || right.pointerDrag)
    ProcessPointer(right, in.mousePosition(), in.GetMouseButtonDown(1), in.GetMouseButtonUp(1) || !in.GetMouseButton(1),
                   false, false);
}

// Forgets pointers and selection without sending up, exit or deselect events.
void EventSystem::OnSceneUnloaded() {
  pointers_.clear();
  seenPosition_.clear();
  selected_ = nullptr;
}

}  // namespace engine
