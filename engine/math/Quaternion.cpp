/*
 * Builds, blends and applies rotations held as quaternions, with angles in degrees at the
 * interface and radians inside. The builders go through AngleAxis or through a basis matrix, and
 * RotateTowards combines Angle with Slerp, which itself falls back to Lerp for close rotations.
 * Input without a direction or length gives the identity instead of a division by zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Maps -90 to 270. Values within 0.0001 below 360 become 0, so a tiny negative rounding error
// doesn't read as nearly a full turn.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

// Expects three perpendicular unit vectors. The branch follows the trace or the largest diagonal
// entry, so that s, the divisor, stays well above zero. A half turn about x has the diagonal 1,
// -1, -1 and a trace of -1, so the second branch applies, with s = 4 and x = 1.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Columns r, u, f of the rotation matrix.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = AngleAxis(xDeg, Vector3::right());
  const Quaternion qy = AngleAxis(yDeg, Vector3::up());
  const Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // The rightmost factor acts first: a vector is turned about z, then x, then y. eulerAngles
  // relies on this same order.
  return qy * qx * qz;
}

// The quaternion stores the half angle: 90 degrees about up gives y and w of about 0.7071 each.
Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(upwards, f);
  // The cross product vanishes when upwards is zero or parallel to f, so another reference axis is
  // needed.
  if (r.sqrMagnitude() < 1e-10f) {
    // Looking straight along `upwards`: any right axis will do; pick one that keeps z-up sane.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
  }
  r.Normalize();
  // Recomputed instead of taking upwards, which needn't be perpendicular to f.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite vectors both the cross product and 1 + d approach zero, so a half turn about some
  // perpendicular axis is used. The second try covers a lying along right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalizing the cross product with 1 + d yields the half angle without trigonometry: for x to
  // y, (0, 0, 1, 1) becomes 90 degrees about z.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float cosTheta = Dot(a, b);
  // A quaternion and its negation are the same rotation; flipping b makes the blend take the
  // shorter way.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Close to zero angle sinTheta nearly vanishes as a divisor, and a normalized linear blend
  // differs very little.
  if (cosTheta > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, and the limit keeps a dot product rounded above 1
  // from making acos return NaN.
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3; the limit of 1 prevents overshoot.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Holds for unit quaternions only; the length isn't checked here.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

// Reads the angles from entries of the rotation matrix. The x angle comes from asin and so lies
// within 90 degrees of zero, which means other angles can come back than went in: Euler(100, 0, 0)
// returns as (80, 180, 180), the same rotation.
Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = normalized();
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.9999f) {
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and can't be told apart, so
    // z is set to 0 and y carries the whole turn.
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
