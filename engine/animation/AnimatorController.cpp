/*
 * Builds the description of an animation state machine: parameters, states and the transitions
 * between them. Names of states are turned into indices as soon as a transition is added, so both
 * states must exist by then. Names of parameters stay as text in the conditions and are looked up
 * on first use, so a condition may name a parameter that is added later. The transition methods
 * return the transition itself, which lets conditions be chained.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Debug.h"

namespace engine {

AnimatorTransition& AnimatorTransition::If(const std::string& p) {
  conditions.push_back({ConditionMode::If, p, 0.0f});
  return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(const std::string& p) {
  conditions.push_back({ConditionMode::IfNot, p, 0.0f});
  return *this;
}
AnimatorTransition& AnimatorTransition::Greater(const std::string& p, float t) {
  conditions.push_back({ConditionMode::Greater, p, t});
  return *this;
}
AnimatorTransition& AnimatorTransition::Less(const std::string& p, float t) {
  conditions.push_back({ConditionMode::Less, p, t});
  return *this;
}
// The value shares the float threshold of the other modes, and a float holds whole numbers exactly
// only up to 16777216.
AnimatorTransition& AnimatorTransition::Equals(const std::string& p, int v) {
  conditions.push_back({ConditionMode::Equals, p, static_cast<float>(v)});
  return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(const std::string& p, int v) {
  conditions.push_back({ConditionMode::NotEqual, p, static_cast<float>(v)});
  return *this;
}
// Sets fields instead of adding a condition, so a second call replaces the time of the first.
AnimatorTransition& AnimatorTransition::ExitTime(float t) {
  hasExitTime = true;
  exitTime = t;
  return *this;
}

void AnimatorController::AddParameter(AnimatorParameter p) {
  // The first definition wins: a repeated name keeps its original type and default.
  if (FindParameter(p.name) >= 0) {
    Debug::LogWarning("AnimatorController '" + name + "': parameter '" + p.name + "' added twice");
    return;
  }
  p.id = ParameterId(p.name);
  // Two names of one number: writes by that number reach the first one only.
  if (const int same = FindParameter(p.id); same >= 0)
    Debug::LogWarning("AnimatorController '" + name + "': parameters '" + parameters_[static_cast<std::size_t>(same)].name +
                      "' and '" + p.name + "' share the id " + std::to_string(p.id));
  // Appending comes after the id search, which would otherwise find the new entry itself. Entries
  // must never be reordered or removed, since conditions remember their index.
  parameters_.push_back(std::move(p));
}

void AnimatorController::AddFloat(const std::string& p, float v) {
  AnimatorParameter a{p, AnimatorParameterType::Float};
  a.defaultFloat = v;
  AddParameter(a);
}
void AnimatorController::AddInt(const std::string& p, int v) {
  AnimatorParameter a{p, AnimatorParameterType::Int};
  a.defaultInt = v;
  AddParameter(a);
}
void AnimatorController::AddBool(const std::string& p, bool v) {
  AnimatorParameter a{p, AnimatorParameterType::Bool};
  a.defaultBool = v;
  AddParameter(a);
}
void AnimatorController::AddTrigger(const std::string& p) { AddParameter({p, AnimatorParameterType::Trigger}); }

AnimatorState& AnimatorController::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> motion) {
  AnimatorState state;
  state.name = stateName;
  state.motion = std::move(motion);
  states_.push_back(std::move(state));
  // A deque does not move its elements when it grows at the end, so references handed out earlier
  // survive; a vector would break them.
  return states_.back();
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, float length, bool loop) {
  return AddState(stateName, AnimationClip::Create(stateName, length, loop));
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
  AnimatorTransition t;
  t.from = FindState(from);
  t.to = FindState(to);
  if (t.from < 0 || t.to < 0)
    Debug::LogError("AnimatorController '" + name + "': no state '" + (t.from < 0 ? from : to) + "'");
  transitions_.push_back(t);
  return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
  AnimatorTransition t;
  t.from = AnimatorTransition::kAnyState;
  t.to = FindState(to);
  if (t.to < 0) Debug::LogError("AnimatorController '" + name + "': no state '" + to + "'");
  transitions_.push_back(t);
  return transitions_.back();
}

// An unknown name is ignored without a warning and the previous default stays, which is index 0
// until a call succeeds.
void AnimatorController::SetDefaultState(const std::string& stateName) {
  const int i = FindState(stateName);
  if (i >= 0) defaultState_ = i;
}

// Returns the first match. AddState accepts repeated names, so a later state of the same name
// cannot be found here.
int AnimatorController::FindState(const std::string& stateName) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& parameter) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameter) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int id) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const AnimatorCondition& condition) const {
  // A miss leaves -1 behind and is searched again next time. The stored index fits this controller
  // only, so a condition must not be shared with another one.
  if (condition.parameterIndex < 0) condition.parameterIndex = FindParameter(condition.parameter);
  return condition.parameterIndex;
}

}  // namespace engine
