#pragma once
// The state machine an Animator runs, described in code:
//
//   auto c = std::make_shared<AnimatorController>("Fader");
//   c->AddTrigger("FadeOut"); c->AddTrigger("FadeIn"); c->AddFloat("Speed", 1);
//   c->AddState("Idle", 0.0f, true);
//   c->AddState("FadeOut", fadeOutClip).speedParameter = "Speed";
//   c->AddAnyStateTransition("FadeOut").If("FadeOut");
//   c->AddTransition("FadeOut", "FadeIn").If("FadeIn");
//   c->AddTransition("FadeIn", "Idle").ExitTime(1.0f);
//
// Transitions are instantaneous (no cross-fade); the first state added is the entry state. The
// references returned by AddState and AddTransition stay valid while the controller lives.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  int id = 0;  // ParameterId(name), set when added
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
  // The parameter's index, found on first use (parameters are only ever appended).
  mutable int parameterIndex = -1;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
  bool canTransitionToSelf = false;

  // A trigger set, or a bool true.
  AnimatorTransition& If(const std::string& parameter);
  AnimatorTransition& IfNot(const std::string& parameter);
  AnimatorTransition& Greater(const std::string& parameter, float threshold);
  AnimatorTransition& Less(const std::string& parameter, float threshold);
  AnimatorTransition& Equals(const std::string& parameter, int value);
  AnimatorTransition& NotEqual(const std::string& parameter, int value);
  AnimatorTransition& ExitTime(float normalizedTime);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> motion;  // may be null: a state that only holds the pose
  float speed = 1.0f;
  // A float parameter that multiplies the speed ("" for none).
  std::string speedParameter;

  float length() const { return motion ? motion->length : 0.0f; }
  bool loop() const { return motion && motion->loop; }
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}

  std::string name;
  // Whether OnAnimatorIK runs for the base layer.
  bool ikPass = true;

  void AddFloat(const std::string& parameter, float defaultValue = 0.0f);
  void AddInt(const std::string& parameter, int defaultValue = 0);
  void AddBool(const std::string& parameter, bool defaultValue = false);
  void AddTrigger(const std::string& parameter);

  AnimatorState& AddState(const std::string& stateName, std::shared_ptr<AnimationClip> motion);
  // A state without curves that lasts `length` seconds.
  AnimatorState& AddState(const std::string& stateName, float length, bool loop = false);
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
  AnimatorTransition& AddAnyStateTransition(const std::string& to);
  void SetDefaultState(const std::string& stateName);

  int FindState(const std::string& stateName) const;
  int FindParameter(const std::string& parameter) const;
  // By ParameterId: no string built or compared, for writes made every frame.
  int FindParameter(int id) const;
  int FindParameter(const AnimatorCondition& condition) const;
  // A parameter's name as a number (32-bit FNV-1a), the same in every controller and every run.
  static constexpr int ParameterId(std::string_view parameter) {
    std::uint32_t h = 2166136261u;
    for (const char c : parameter) {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h);
  }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }

 private:
  void AddParameter(AnimatorParameter p);
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
