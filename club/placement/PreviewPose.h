#pragma once
// Where a preview sits for a ray hit, and which surfaces each preview kind accepts. Pure geometry,
// shared by the preview components and their tests.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace PreviewPose {

// The hit point moved by the offset, each axis scaled by that axis of the surface normal.
engine::Vector3 Position(engine::Vector3 hitPoint, engine::Vector3 hitNormal, engine::Vector3 offsetFromHitPoint);

// A machine stands upright, turned only about the vertical axis.
engine::Quaternion MachineRotation(float currentRotationDegrees);

// A wall object faces out of the wall: its forward axis along the normal. Walls facing -z get a plain
// half turn about the vertical axis instead of the degenerate shortest rotation.
engine::Quaternion WallRotation(engine::Vector3 hitNormal);

// Machines need a level surface, wall objects a vertical one.
bool MachineSurfaceAccepts(engine::Vector3 hitNormal);
bool WallSurfaceAccepts(engine::Vector3 hitNormal);

}  // namespace PreviewPose
