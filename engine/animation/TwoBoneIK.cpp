/*
 * Solves the limb directly, without iterating: the triangle of both bone lengths and the goal
 * distance gives the elbow, then each bone is turned into place.
 */
#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, Vector3 target, float weight) {
  weight = Mathf::Clamp01(weight);
  if (weight <= 0.0f) return;
  const Vector3 a = upper.position(), b = lower.position(), c = end.position();
  const Vector3 goal = Vector3::Lerp(c, target, weight);
  const float lenUpper = Vector3::Distance(a, b), lenLower = Vector3::Distance(b, c);
  const Vector3 toGoal = goal - a;
  const float reach = toGoal.magnitude();
  if (lenUpper < 1e-5f || lenLower < 1e-5f || reach < 1e-5f) return;
  // Staying just inside the reachable range keeps the triangle from collapsing: two bones of 0.3
  // reach 0.5999 at most.
  const float d = Mathf::Clamp(reach, std::fabs(lenUpper - lenLower) + 1e-4f, lenUpper + lenLower - 1e-4f);
  const Vector3 dir = toGoal / reach;
  // Keep bending towards where the elbow points now (or anywhere sensible for a straight limb).
  Vector3 bend = Vector3::ProjectOnPlane(b - a, dir);
  if (bend.sqrMagnitude() < 1e-8f) bend = Vector3::ProjectOnPlane(Vector3::down(), dir);
  if (bend.sqrMagnitude() < 1e-8f) bend = Vector3::ProjectOnPlane(Vector3::back(), dir);
  bend.Normalize();
  // Law of cosines: with both bones 5 and d 8, along is 4 and height is 3.
  const float along = (lenUpper * lenUpper - lenLower * lenLower + d * d) / (2.0f * d);
  const float height = std::sqrt(std::max(0.0f, lenUpper * lenUpper - along * along));
  const Vector3 elbow = a + dir * along + bend * height;
  upper.SetRotation(Quaternion::FromToRotation(b - a, elbow - a) * upper.rotation());
  // Read again after turning the upper bone, because that moves the joints below it.
  const Vector3 newEnd = end.position();
  const Vector3 elbowNow = lower.position();
  const Vector3 endGoal = a + dir * d;
  lower.SetRotation(Quaternion::FromToRotation(newEnd - elbowNow, endGoal - elbowNow) * lower.rotation());
}

}  // namespace engine
