/*
 * Supplies 3D float arithmetic, interpolation, projection and damped motion on a value type passed
 * by copy. Two comparisons coexist: == accepts differences shorter than 1e-5, Identical accepts
 * none, and NavAgentMotor uses the second to learn whether steering changed a velocity. SmoothDamp
 * keeps its state in a velocity the caller owns and must pass back on the next call.
 */
#pragma once
// Left-handed, Y up: +x right, +y up, +z forward.
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Approximate, as the engine compares vectors.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector3 o) const { return !(*this == o); }
  // Component by component, exactly: for caches that hold only while their inputs are the very same.
  constexpr bool Identical(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // At 1e-5 or shorter the result is zero, so a motor standing on its corner gets no direction
    // rather than NaN.
    return m > 1e-5f ? *this / m : zero();
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: Cross(right, up) works out to (0, 0, 1), which is forward, and swapping the
  // arguments flips the sign.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // The zero-length test matters when maxDelta is negative: the first test then fails and d / m
    // would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 Project(Vector3 v, Vector3 n) {
    float sq = n.sqrMagnitude();
    // Dividing by the squared length means n need not be a unit vector: v (3, 4, 0) on n (0, 2, 0)
    // gives 8 / 4 = 2, so (0, 4, 0).
    return sq < 1e-12f ? zero() : n * (Dot(v, n) / sq);
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
  // Unsigned angle in degrees.
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }

  // Critically damped spring, per component, with the overshoot guard of the scalar form.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Mathf::Infinity);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                   float deltaTime, float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for x of zero or more, so a long frame cannot
  // make the spring diverge.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const Vector3 originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  const float sq = change.sqrMagnitude();
  // Caps the distance the spring sees: maxSpeed 10 and smoothTime 0.3 allow 3 units, so a target
  // 12 away is treated as one 3 away. With an infinite maxSpeed the test never passes.
  if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  target = current - change;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // A positive dot product means output lies beyond the real target as seen from current. It uses
  // originalTo because the cap above may have pulled target closer.
  if (Dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : zero();
  }
  return output;
}

}  // namespace engine
