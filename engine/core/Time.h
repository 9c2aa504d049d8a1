#pragma once
// Static facade over the current world's clock readings.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled frame time (the fixed step inside FixedUpdate); 0 without a world.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static std::int64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
