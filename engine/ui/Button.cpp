/*
 * Turns left clicks into button invocations and toggle flips; other mouse buttons, and clicks
 * while the widget is not interactable, have no effect.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again leaves the graphic alone and notifies nobody.
  if (on == isOn_) return;
  isOn_ = on;
  Apply();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Apply();
}

void Toggle::Apply() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
