#pragma once
// Rotations as unit quaternions. Euler angles are degrees, applied z, then x, then y.
#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `upwards` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  // Same rotation (q and -q are equal).
  bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }
  bool operator!=(Quaternion o) const { return !(*this == o); }
  // Component by component, exactly (q and -q differ here).
  constexpr bool Identical(Quaternion o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
