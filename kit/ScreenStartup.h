#pragma once
// The screens' start-up rule: on creation add our own handler to the game-initialised event, then
// ask the game manager to initialise; the handler removes itself first, then initialises the
// screen. So the save record is loaded before any screen reads it, once per scene load.
#include "engine/core/Component.h"

namespace PelkoLabs::Tobok::Controllers {

class ScreenStartup : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  bool initialized() const { return initialized_; }

 protected:
  // The screen's own initialisation, after the save record is loaded.
  virtual void InitializeScreen() {}

 private:
  void OnGameInitialized();
  bool initialized_ = false;
};

}  // namespace PelkoLabs::Tobok::Controllers
