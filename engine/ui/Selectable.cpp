/*
 * Turns pointer and selection callbacks into one visual state and writes that state's colour to
 * the target graphic's tint. The callbacks only record flags; UpdateVisualState then derives the
 * state afresh from them, the interactable flag and the canvas groups. Selection goes through the
 * event system, and selected_ changes here only when OnSelect or OnDeselect is called. Enabling
 * registers the widget with the canvas system and disabling unregisters it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Only a selection that is still this object's is cleared, so that another widget's selection
  // survives.
  if (!value && selected_)
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  UpdateVisualState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

// The order of the tests is the priority: a selected widget under the pointer shows Selected, not
// Highlighted, and a press dragged off the widget no longer counts as Pressed.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
  if (!targetGraphic && !targetGraphic.IsDestroyed()) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != Transition::ColorTint || !isActiveAndEnabled()) {
    // White leaves the graphic's own colour as it is, since the tint is multiplied in.
    g->tint = Color::white();
    return;
  }
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  const float m = colors.colorMultiplier;
  // A multiplier above 1 can overshoot, so each channel is clamped: 0.784 times 2 gives 1.568,
  // stored as 1.
  g->tint = Color{Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)};
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even when the widget is not interactable; Disabled is tested first, so the press does
  // not show.
  pointerDown_ = true;
  UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateVisualState();
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  UpdateVisualState();
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  UpdateVisualState();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (auto* s = CanvasSystem::Get()) s->Register(this);
  UpdateVisualState();
}

void Selectable::OnDisable() {
  if (auto* s = CanvasSystem::Get()) s->Unregister(this);
  // Forgets the pointer, so that a widget disabled in mid-press does not come back pressed.
  pointerDown_ = pointerInside_ = false;
  UpdateVisualState();
}

}  // namespace engine
