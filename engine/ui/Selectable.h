#pragma once
// Base of the interactive widgets. Tracks whether the pointer is over it and pressed, and tints
// its target graphic with the colour of its state (normal, highlighted, pressed, selected,
// disabled), which the renderer multiplies in. A widget is interactable when its own flag is set
// and no canvas group above it says otherwise.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventData.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic that shows the state; the first graphic on this object unless set.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // The own flag and every canvas group above allow interaction, and the widget is active.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool IsPressed() const { return pointerDown_ && pointerInside_; }
  bool IsHighlighted() const { return pointerInside_; }
  void Select();
  // Re-applies the state colour to the target graphic (the canvas system calls it every refresh).
  void UpdateVisualState();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool selected_ = false;

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
