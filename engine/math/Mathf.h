/*
 * Computes on plain numbers and keeps no state: the one value carried between calls is the
 * velocity that SmoothDamp updates through its reference. Clamp and Repeat are the base on which
 * the interpolation, wrapping and angle functions are built.
 */
#pragma once
// Scalar helpers with the component-engine meanings (degrees, clamped lerps, banker's rounding).
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::epsilon();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero and give 0 instead; 15 between 10 and 20 gives 0.5.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000, and has a fixed floor so that
  // numbers near zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Because of floor, negative input wraps upwards: -30 with length 360 gives 330, where fmod would
// give -30.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// With length 3, a t of 4 is past the turn and comes back as 2.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
  // From 350 to 10 this gives 20; from 10 to 350 it gives 340, which becomes -20. Exactly 180
  // stays positive.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// Rounds halves to the even neighbour, as the engine's RoundToInt does (2.5 -> 2, 3.5 -> 4).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }
inline int RoundToInt(double v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// Critically damped spring towards target (the usual smooth-damp step).
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
  // Keeps the division below away from zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the goal: from 0 towards 10, an output of 10.2 is set
  // back to 10 and the velocity to 0.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

}  // namespace engine::Mathf
