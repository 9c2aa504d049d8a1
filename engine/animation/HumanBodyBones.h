#pragma once
// The humanoid skeleton's named bones and the inverse-kinematics goals, as the usual engine
// names them, and a builder for a simple skeleton to hang a character's parts on.
namespace engine {

enum class HumanBodyBones {
  Hips,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LastBone
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator;
class GameObject;

// Builds bones (Hips, Spine, Chest, Neck, Head, arms, legs) under `root` for a character
// `height` tall standing on the root's origin and facing +z, and registers them with `animator`.
void BuildHumanoidSkeleton(GameObject& root, Animator& animator, float height = 1.8f);

}  // namespace engine
