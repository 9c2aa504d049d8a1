#pragma once
// The on-screen frame-rate counter: measures frames per second over short windows of real time;
// the window draws its reading in a corner while its display mode is Normal.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class FrameRateCounter : public Component {
 public:
  enum class DisplayMode { Disabled, Normal };

  DisplayMode displayMode = DisplayMode::Normal;
  // Seconds of unscaled time per reading.
  float updateInterval = 0.5f;

  // 0 until the first reading.
  float framesPerSecond() const { return fps_; }
  float frameTimeMilliseconds() const { return fps_ > 0.0f ? 1000.0f / fps_ : 0.0f; }
  // What the window shows, e.g. "60 FPS (16.7 ms)"; empty while disabled or before a reading.
  std::string label() const;
  // The first enabled counter on an active object, or nullptr.
  static FrameRateCounter* current();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int frames_ = 0;
  float elapsed_ = 0.0f;
  float fps_ = 0.0f;
};

}  // namespace engine
