/*
 * Averages frames over windows of unscaled time, so slowed or stopped game time does not distort
 * the figure.
 */
#include "kit/level/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace PelkoLabs::Tobok::Controllers {

void FrameRateCounter::SetMode(Mode mode) {
  mode_ = mode;
  if (label) label->gameObject().SetActive(mode == Mode::Normal);
}

void FrameRateCounter::Update() {
  windowSeconds_ += engine::Time::unscaledDeltaTime();
  ++windowFrames_;
  if (windowSeconds_ < 0.5f) return;
  // 30 frames in 0.5 seconds give 60; this runs in Disabled mode too, keeping framesPerSecond()
  // current.
  fps_ = static_cast<float>(windowFrames_) / windowSeconds_;
  windowSeconds_ = 0.0f;
  windowFrames_ = 0;
  if (mode_ == Mode::Normal && label) label->text = std::to_string(static_cast<int>(std::lround(fps_))) + " FPS";
}

}  // namespace PelkoLabs::Tobok::Controllers
