/*
 * Finds where a ray enters a box, a sphere or a capsule and returns that distance with the outward
 * world-space normal, or nullopt for a miss. The ray parameter itself is returned as the distance,
 * which is why dir has to be unit length. Capsule relies on Sphere for its two ends and for a
 * segment too short to have a direction, while Box works alone in the box's own frame.
 */
#include "engine/physics/RayIntersect.h"

#include <cmath>

namespace engine::ray {

namespace {
float Get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

std::optional<Hit> Box(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, Quaternion rotation,
                       Vector3 half) {
  const Quaternion inv = Quaternion::Inverse(rotation.normalized());
  const Vector3 o = inv * (origin - center);
  const Vector3 d = inv * dir;
  float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float oi = Get(o, i), di = Get(d, i), hi = Get(half, i);
    // Nearly parallel to this pair of faces, so no division: the ray misses if it starts outside
    // them, and otherwise they limit neither end.
    if (std::fabs(di) < 1e-12f) {
      if (oi < -hi || oi > hi) return std::nullopt;
      continue;
    }
    // With hi 1, oi -5 and di 1 this gives 4 and 6 and sign stays -1. From oi 5 with di -1 it
    // gives 6 and 4, so they are swapped and the normal points to +1.
    float t0 = (-hi - oi) / di, t1 = (hi - oi) / di;
    // Entering through the face that faces the ray.
    float sign = -1.0f;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    // The ray is inside only once it has entered all three slabs, so the latest entry gives the
    // face. On a tie the lower axis keeps it.
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::fmin(tExit, t1);
    if (tEnter > tExit) return std::nullopt;
  }
  // A negative tEnter means the origin is inside or the box lies behind; enterAxis stays -1 when
  // dir is close to zero on all axes.
  if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
  Vector3 n = Vector3::zero();
  (enterAxis == 0 ? n.x : (enterAxis == 1 ? n.y : n.z)) = enterSign;
  return Hit{tEnter, rotation.normalized() * n};
}

std::optional<Hit> Sphere(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, float radius) {
  const Vector3 m = origin - center;
  const float c = Vector3::Dot(m, m) - radius * radius;
  if (c <= 0.0f) return std::nullopt;  // starts inside
  const float b = Vector3::Dot(m, dir);
  if (b > 0.0f) return std::nullopt;  // outside and pointing away
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  // Nearer root of t*t + 2bt + c = 0. From 5 units away, aimed at the centre of a radius 1 sphere:
  // b -5, c 24, disc 1, t 4.
  const float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > maxDistance) return std::nullopt;
  return Hit{t, (m + dir * t).normalized()};
}

std::optional<Hit> Capsule(Vector3 origin, Vector3 dir, float maxDistance, Vector3 a, Vector3 b, float radius) {
  const Vector3 axis = b - a;
  const float len2 = axis.sqrMagnitude();
  if (len2 < 1e-12f) return Sphere(origin, dir, maxDistance, a, radius);
  // Inside test against the segment's distance.
  {
    const float s = Mathf::Clamp01(Vector3::Dot(origin - a, axis) / len2);
    if ((origin - (a + axis * s)).sqrMagnitude() <= radius * radius) return std::nullopt;
  }
  std::optional<Hit> best;
  // Side of the infinite cylinder, kept only between the cap planes.
  const float len = std::sqrt(len2);
  const Vector3 u = axis / len;
  const Vector3 m = origin - a;
  const Vector3 dp = dir - u * Vector3::Dot(dir, u);
  const Vector3 mp = m - u * Vector3::Dot(m, u);
  // Dropping the parts along the axis leaves a 2D circle test. qa is near zero when the ray runs
  // along the axis, and then only the caps can be hit.
  const float qa = Vector3::Dot(dp, dp);
  if (qa > 1e-12f) {
    const float qb = Vector3::Dot(dp, mp);
    const float qc = Vector3::Dot(mp, mp) - radius * radius;
    const float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      const float t = (-qb - std::sqrt(disc)) / qa;
      const float along = Vector3::Dot(m + dir * t, u);
      if (t >= 0.0f && t <= maxDistance && along >= 0.0f && along <= len) {
        const Vector3 p = origin + dir * t;
        best = Hit{t, (p - (a + u * along)).normalized()};
      }
    }
  }
  // Whole spheres are tested, but their inner halves lie within the capsule, so the nearest hit is
  // on the true surface.
  for (Vector3 cap : {a, b}) {
    auto h = Sphere(origin, dir, maxDistance, cap, radius);
    if (h && (!best || h->distance < best->distance)) best = h;
  }
  return best;
}

}  // namespace engine::ray
