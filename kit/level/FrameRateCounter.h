#pragma once
// The on-screen frame-rate counter: a label showing frames per second, smoothed over half a second
// of real time. The level controller shows it while the project is in testing and hides it in
// production.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace PelkoLabs::Tobok::Controllers {

class FrameRateCounter : public engine::Component {
 public:
  enum class Mode { Disabled, Normal };

  engine::Ref<engine::Text> label;

  Mode mode() const { return mode_; }
  void SetMode(Mode mode);
  float framesPerSecond() const { return fps_; }

  void Update() override;

 private:
  Mode mode_ = Mode::Normal;
  float fps_ = 0.0f;
  float windowSeconds_ = 0.0f;
  int windowFrames_ = 0;
};

}  // namespace PelkoLabs::Tobok::Controllers
