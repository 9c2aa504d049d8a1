#pragma once
// Bends a limb of two bones (upper arm, forearm, hand) so that its end reaches a target, keeping
// the elbow in the plane it already bends in.
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// `weight` 0 leaves the limb, 1 reaches the target (or as far towards it as the limb allows).
void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, Vector3 target, float weight);

}  // namespace engine
