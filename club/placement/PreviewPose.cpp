/*
 * Turns the point and normal of a ray hit into a preview's position and rotation, and tests the
 * normal's vertical component to tell level surfaces from upright ones.
 */
#include "club/placement/PreviewPose.h"

#include <cmath>

namespace PreviewPose {

using engine::Quaternion;
using engine::Vector3;

Vector3 Position(Vector3 p, Vector3 n, Vector3 offset) {
  return {p.x + offset.x * n.x, p.y + offset.y * n.y, p.z + offset.z * n.z};
}

Quaternion MachineRotation(float currentRotationDegrees) {
  return Quaternion::Euler(0.0f, currentRotationDegrees, 0.0f);
}

Quaternion WallRotation(Vector3 n) {
  if (n.z < -0.1f) return Quaternion::Euler(0.0f, 180.0f, 0.0f);
  return Quaternion::FromToRotation(Vector3::forward(), n);
}

// For a unit normal, 0.9 allows a tilt of about 26 degrees from level.
bool MachineSurfaceAccepts(Vector3 n) { return std::fabs(n.y) >= 0.9f; }
bool WallSurfaceAccepts(Vector3 n) { return std::fabs(n.y) <= 0.1f; }

}  // namespace PreviewPose
