/*
 * Averages the frame rate over windows of unscaled time and formats the latest reading. Update()
 * counts frames and replaces the reading once per window, so label() gives the same text until the
 * next window ends. Enabled counters register with the graphics system, whose list current()
 * searches.
 */
#include "engine/rendering/FrameRateCounter.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/rendering/GraphicsSystem.h"

namespace engine {

std::string FrameRateCounter::label() const {
  if (displayMode == DisplayMode::Disabled || fps_ <= 0.0f) return {};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f FPS (%.1f ms)", static_cast<double>(fps_),
                static_cast<double>(frameTimeMilliseconds()));
  return buf;
}

FrameRateCounter* FrameRateCounter::current() {
  GraphicsSystem* g = GraphicsSystem::Get();
  if (!g) return nullptr;
  for (FrameRateCounter* c : g->frameRateCounters())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

void FrameRateCounter::Update() {
  // Real time, so that a paused game (time scale 0.01) still shows the true rate.
  ++frames_;
  elapsed_ += Time::unscaledDeltaTime();
  const float interval = updateInterval > 0.0f ? updateInterval : 0.5f;
  // The margin keeps rounding in the sum from costing one more frame; 30 frames in 0.5 s read as
  // 60.
  if (elapsed_ + 1e-6f >= interval) {
    fps_ = static_cast<float>(frames_) / elapsed_;
    frames_ = 0;
    elapsed_ = 0.0f;
  }
}

void FrameRateCounter::OnEnable() {
  if (auto* g = GraphicsSystem::Get()) g->Register(this);
}

void FrameRateCounter::OnDisable() {
  if (auto* g = GraphicsSystem::Get()) g->Unregister(this);
}

}  // namespace engine
