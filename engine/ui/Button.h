#pragma once
// A push button: a press and release over it, while interactable, runs its onClick list.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  // What a click does, also for scripted presses (tests, the autoplay bot).
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

// An on/off switch; its graphic (a check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Apply();
  bool isOn_ = true;
};

}  // namespace engine
