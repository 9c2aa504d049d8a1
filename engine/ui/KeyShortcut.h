#pragma once
// A keyboard key that presses a button as a click at its centre would: only while the button is
// shown, interactable and not covered by another widget. One press of the key acts once per frame,
// so a key on "pause" and the same key on "resume" toggle instead of cancelling out.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine {

class KeyShortcut : public Component {
 public:
  KeyCode key = KeyCode::Escape;
  void Update() override;

 private:
  static inline std::int64_t lastFrameUsed_ = -1;
  static inline KeyCode lastKeyUsed_ = KeyCode::None;
};

}  // namespace engine
