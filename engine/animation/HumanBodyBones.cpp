/*
 * Builds a humanoid as a tree of empty objects, one per bone, and tells the animator which
 * transform stands for which bone. Each call returns the new transform, which becomes the parent
 * of the next, so a chain has to be built from the hips outwards.
 */
#include "engine/animation/HumanBodyBones.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The offset is relative to the parent, so moving one bone carries everything below it.
Transform* Bone(Animator& animator, HumanBodyBones bone, const char* name, Transform* parent, Vector3 offset) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(offset);
  animator.SetBoneTransform(bone, &go->transform());
  return &go->transform();
}

}  // namespace

void BuildHumanoidSkeleton(GameObject& root, Animator& animator, float h) {
  using B = HumanBodyBones;
  // All offsets are fractions of the height. Going up, 0.53 + 0.08 + 0.12 + 0.12 + 0.05 puts the
  // head joint at 0.90 of it, or 1.62 for a height of 1.8.
  Transform* hips = Bone(animator, B::Hips, "Hips", &root.transform(), {0, 0.53f * h, 0});
  Transform* spine = Bone(animator, B::Spine, "Spine", hips, {0, 0.08f * h, 0});
  Transform* chest = Bone(animator, B::Chest, "Chest", spine, {0, 0.12f * h, 0});
  Transform* neck = Bone(animator, B::Neck, "Neck", chest, {0, 0.12f * h, 0});
  Bone(animator, B::Head, "Head", neck, {0, 0.05f * h, 0});
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;  // left is -x when facing +z
    const bool left = side == 0;
    Transform* shoulder = Bone(animator, left ? B::LeftShoulder : B::RightShoulder,
                               left ? "LeftShoulder" : "RightShoulder", chest, {s * 0.05f * h, 0.10f * h, 0});
    Transform* upperArm = Bone(animator, left ? B::LeftUpperArm : B::RightUpperArm,
                               left ? "LeftUpperArm" : "RightUpperArm", shoulder, {s * 0.08f * h, 0, 0});
    Transform* lowerArm = Bone(animator, left ? B::LeftLowerArm : B::RightLowerArm,
                               left ? "LeftLowerArm" : "RightLowerArm", upperArm, {0, -0.16f * h, 0.01f * h});
    Bone(animator, left ? B::LeftHand : B::RightHand, left ? "LeftHand" : "RightHand", lowerArm, {0, -0.15f * h, 0});
    // Legs hang from the hips, not the spine: 0.53 - 0.03 - 0.24 - 0.24 leaves the foot joint at
    // 0.02 of the height above the root.
    Transform* upperLeg = Bone(animator, left ? B::LeftUpperLeg : B::RightUpperLeg,
                               left ? "LeftUpperLeg" : "RightUpperLeg", hips, {s * 0.05f * h, -0.03f * h, 0});
    Transform* lowerLeg = Bone(animator, left ? B::LeftLowerLeg : B::RightLowerLeg,
                               left ? "LeftLowerLeg" : "RightLowerLeg", upperLeg, {0, -0.24f * h, -0.01f * h});
    Bone(animator, left ? B::LeftFoot : B::RightFoot, left ? "LeftFoot" : "RightFoot", lowerLeg, {0, -0.24f * h, 0});
  }
}

}  // namespace engine
