#pragma once
// Runs an AnimatorController on its object after the components' Update: evaluates transitions
// on the parameters, advances the current state (scaled time unless UnscaledTime), fires the
// clip's events, writes the clip's curves, then runs the inverse-kinematics pass: OnAnimatorIK on
// the object's IAnimatorIKReceiver components, whose hand and foot goals bend the limbs.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

struct IAnimatorIKReceiver {
  virtual ~IAnimatorIKReceiver() = default;
  virtual void OnAnimatorIK(int layerIndex) = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What an animator does while nothing draws the world (a headless run): AlwaysAnimate writes its
// pose anyway; CullUpdateTransforms keeps the state machine, parameters and events going but writes
// no curves and runs no IK, since only a viewer would see them. The pose is caught up on the first
// frame that is drawn.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;  // whole part counts the loops
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& n) const { return n == name; }
};

class Animator : public Component {
 public:
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  // Starts the controller afresh in its entry state with default parameters.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  // The same by a parameter's id (StringToHash of its name, worked out once by the caller): what a
  // component writing every frame uses.
  static constexpr int StringToHash(std::string_view name) { return AnimatorController::ParameterId(name); }
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetInteger(int id, int value);
  int GetInteger(int id) const;

  void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int /*layer*/) const { return false; }

  // Humanoid skeleton.
  bool isHuman() const;
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  void SetBoneTransform(HumanBodyBones bone, Transform* t);

  // Inverse-kinematics goals, to be set inside OnAnimatorIK; they last for that frame. A limb whose
  // goal, bones and parent pose are as on the last pass keeps its bent pose without a new solve, so
  // during OnAnimatorIK such a limb may still show last frame's IK pose: read goals, not bones.
  void SetIKPosition(AvatarIKGoal goal, Vector3 position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;

  // One animation step (the animation system calls it every frame); `drawn` tells whether anything
  // draws the world this frame.
  void Tick(float deltaTime, bool drawn = true);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Goal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  struct RestPose {
    Vector3 localPosition;
    Quaternion localRotation;
  };
  // What one limb's last solve started from and left behind.
  struct SolvedLimb {
    Goal goal;
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    std::array<RestPose, 3> bones;  // upper, lower, end as the solve left them
  };

  Param* FindParam(const std::string& name, AnimatorParameterType type);
  const Param* FindParam(const std::string& name, AnimatorParameterType type) const;
  Param* FindParam(int id, AnimatorParameterType type);
  const Param* FindParam(int id, AnimatorParameterType type) const;
  Param* Checked(int index, AnimatorParameterType type, const std::string& shown);
  // A parameter written with the value it holds changes nothing, so a settled animator stays settled.
  template <class V>
  void Write(Param* p, V Param::*field, V value) {
    if (p && p->*field != value) {
      p->*field = value;
      Unsettle();
    }
  }
  bool ConditionHolds(const AnimatorCondition& c) const;
  bool TryTransitions(bool afterAdvance);
  void Enter(int state, float normalizedTime);
  // False when a handler destroyed the animator.
  bool FireEvents(float from, float to);
  void RunIK();
  void Advance(float dt);
  // No time can make the current state leave, and no event of it is still ahead.
  bool Settled() const;
  const std::vector<Ref<Component>>& IKReceivers();
  void ResetLimb(std::size_t limb);
  SolvedLimb Capture(std::size_t limb, const Goal& goal) const;
  static bool SameSolve(const SolvedLimb& a, const SolvedLimb& b);
  void Warn(const std::string& name) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  int state_ = -1;
  float normalized_ = 0.0f;
  bool fresh_ = false;  // events at 0 fire on the first step of a state
  bool settled_ = false;  // the last (unseen) step changed nothing and nothing can change by time alone
  bool touched_ = false;  // a parameter, the state or the controller was set since the step began
  void Unsettle() {
    settled_ = false;
    touched_ = true;
  }
  std::array<Ref<Transform>, static_cast<std::size_t>(HumanBodyBones::LastBone)> bones_{};
  std::array<RestPose, static_cast<std::size_t>(HumanBodyBones::LastBone)> rest_{};
  std::array<Goal, 4> goals_{};
  std::array<bool, 4> ikPosed_{};  // the limb's bones were moved by the last IK pass
  std::array<SolvedLimb, 4> solved_{};
  std::vector<Ref<Component>> ikReceivers_;
  std::vector<std::vector<Ref<GameObject>>> curveTargets_;  // per state: what its clip's curves drive
  std::uint32_t ikReceiversVersion_ = 0;
  bool ikReceiversKnown_ = false;
  mutable std::set<std::string> warned_;
};

}  // namespace engine
