#pragma once
#include <cstdint>

namespace engine {

// The frame clock's readings; game code reads them through Time.
struct TimeState {
  double time = 0.0;                  // scaled seconds since start
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float deltaTime = 0.0f;             // scaled, clamped to maximumDeltaTime first
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
  int targetFrameRate = -1;
};

}  // namespace engine
