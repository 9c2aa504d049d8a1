/*
 * Steps a state machine over animation clips, then poses limbs by inverse kinematics. Setters
 * write params_, which Tick reads to choose transitions before it advances normalized_, delivers
 * the events passed and samples the clip; RunIK comes last so that it works on the sampled pose. A
 * changed parameter, state or controller goes through Unsettle, which ends the short path Tick
 * takes while unseen. Event and IK handlers run in the middle of a step and may change or destroy
 * the animator, so the code looks at its state again after them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::size_t Index(HumanBodyBones b) { return static_cast<std::size_t>(b); }
std::size_t Index(AvatarIKGoal g) { return static_cast<std::size_t>(g); }

struct Limb {
  HumanBodyBones upper, lower, end;
};
// RunIK pairs row i with goals_[i], which the setters index by AvatarIKGoal, so the rows must keep
// the numeric order of that enum.
constexpr Limb kLimbs[4] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Unsettle();
  // Rebuilt in the order of controller_->parameters(), so an index from FindParameter is valid in
  // params_ too.
  params_.clear();
  // The cached targets are indexed by state and curve of the old controller and mean nothing to
  // the new one.
  curveTargets_.clear();
  state_ = -1;
  normalized_ = 0.0f;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    Param v{p.type};
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    params_.push_back(v);
  }
  if (!controller_->states().empty()) Enter(controller_->defaultState(), 0.0f);
}

void Animator::Warn(const std::string& name) const {
  // insert reports whether the name is new, so a component using a bad name every frame logs it
  // once. The set outlives a change of controller.
  if (warned_.insert(name).second)
    Debug::LogWarning("Animator on '" + gameObject().name() + "': parameter '" + name + "' does not exist");
}

// A parameter of another type counts as missing. Callers get null, which setters ignore and
// getters turn into false or 0. The pointer is into params_, so it must not be kept across
// SetController.
Animator::Param* Animator::Checked(int index, AnimatorParameterType type, const std::string& shown) {
  if (index < 0 || params_[static_cast<std::size_t>(index)].type != type) {
    Warn(shown);
    return nullptr;
  }
  return &params_[static_cast<std::size_t>(index)];
}

Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type) {
  return Checked(controller_ ? controller_->FindParameter(name) : -1, type, name);
}
const Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type) const {
  // Casting const away is harmless to the parameters: the lookup itself changes nothing but
  // warned_, which is mutable.
  return const_cast<Animator*>(this)->FindParam(name, type);
}
Animator::Param* Animator::FindParam(int id, AnimatorParameterType type) {
  const int index = controller_ ? controller_->FindParameter(id) : -1;
  if (index >= 0 && params_[static_cast<std::size_t>(index)].type == type) return &params_[static_cast<std::size_t>(index)];
  return Checked(index, type, "#" + std::to_string(id));  // the warning's text is built only here
}
const Animator::Param* Animator::FindParam(int id, AnimatorParameterType type) const {
  return const_cast<Animator*>(this)->FindParam(id, type);
}

void Animator::SetTrigger(const std::string& name) { Write(FindParam(name, AnimatorParameterType::Trigger), &Param::b, true); }
void Animator::ResetTrigger(const std::string& name) { Write(FindParam(name, AnimatorParameterType::Trigger), &Param::b, false); }
void Animator::SetBool(const std::string& name, bool value) { Write(FindParam(name, AnimatorParameterType::Bool), &Param::b, value); }
bool Animator::GetBool(const std::string& name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Bool);
  return p && p->b;
}
void Animator::SetFloat(const std::string& name, float value) { Write(FindParam(name, AnimatorParameterType::Float), &Param::f, value); }
float Animator::GetFloat(const std::string& name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) { Write(FindParam(name, AnimatorParameterType::Int), &Param::i, value); }
int Animator::GetInteger(const std::string& name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Int);
  return p ? p->i : 0;
}

void Animator::SetTrigger(int id) { Write(FindParam(id, AnimatorParameterType::Trigger), &Param::b, true); }
void Animator::ResetTrigger(int id) { Write(FindParam(id, AnimatorParameterType::Trigger), &Param::b, false); }
void Animator::SetBool(int id, bool value) { Write(FindParam(id, AnimatorParameterType::Bool), &Param::b, value); }
bool Animator::GetBool(int id) const {
  const Param* p = FindParam(id, AnimatorParameterType::Bool);
  return p && p->b;
}
void Animator::SetFloat(int id, float value) { Write(FindParam(id, AnimatorParameterType::Float), &Param::f, value); }
float Animator::GetFloat(int id) const {
  const Param* p = FindParam(id, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value) { Write(FindParam(id, AnimatorParameterType::Int), &Param::i, value); }
int Animator::GetInteger(int id) const {
  const Param* p = FindParam(id, AnimatorParameterType::Int);
  return p ? p->i : 0;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
  const int i = controller_->FindParameter(c);
  // An unknown parameter fails the condition in every mode, IfNot included.
  if (i < 0) return false;
  const Param& p = params_[static_cast<std::size_t>(i)];
  const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
  switch (c.mode) {
    case ConditionMode::If:
      return p.b;
    case ConditionMode::IfNot:
      return !p.b;
    case ConditionMode::Greater:
      return value > c.threshold;
    case ConditionMode::Less:
      return value < c.threshold;
    case ConditionMode::Equals:
      // The threshold is cut to a whole number first, so 2.9 is compared as 2.
      return p.i == static_cast<int>(c.threshold);
    case ConditionMode::NotEqual:
      return p.i != static_cast<int>(c.threshold);
  }
  return false;
}

// Every change of state passes through here. Setting fresh_ lets the next step include events
// lying exactly at the entry time, for example one at 0.5 after Play with 0.5.
void Animator::Enter(int state, float normalizedTime) {
  Unsettle();
  state_ = state;
  normalized_ = normalizedTime;
  fresh_ = true;
}

// Takes at most one transition, the first in list order whose tests all pass, and returns whether
// it did. Tick calls it before advancing, to act on parameters set this frame, and again
// afterwards, to act on the new time and on what handlers set.
bool Animator::TryTransitions(bool /*afterAdvance*/) {
  const auto& transitions = controller_->transitions();
  // Transitions from any state take precedence over the current state's own.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      const bool any = t.from == AnimatorTransition::kAnyState;
      if ((pass == 0) != any) continue;
      if (!any && t.from != state_) continue;
      // A negative target names no state, and state_ is used as an index into states().
      if (t.to < 0) continue;
      // Without this, a condition that stays true would restart the state on every step.
      if (any && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
      // normalized_ counts whole loops, so an exit time of 0.75 holds back only the first loop: at
      // 2.1 the test is already passed.
      if (t.hasExitTime && normalized_ < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& c) { return ConditionHolds(c); }))
        continue;
      // Triggers are cleared only once all conditions hold, so a transition that fails on another
      // condition leaves them set for later.
      for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c);
        if (i >= 0 && params_[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
          params_[static_cast<std::size_t>(i)].b = false;  // a trigger is used up by the transition it fires
      }
      Enter(t.to, 0.0f);
      return true;
    }
  }
  return false;
}

// Delivers the events in the half-open span (from, to], so one lying exactly on the border between
// two steps fires once. A step that stands still or runs backwards fires none.
bool Animator::FireEvents(float from, float to) {
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  if (!s.motion || s.motion->events.empty() || to <= from) return true;
  struct Due {
    float at;
    std::size_t index;
  };
  const auto& events = s.motion->events;
  std::vector<Due> due;
  if (s.loop() && s.length() > 0.0f) {
    // Each loop touched by the step is searched. From 0.9 to 1.3, an event at 0.25 is tried as
    // 0.25 and 1.25, and the second is due. The floor starts at 0 because a fresh state begins
    // just below it: loop -1 would place an event at 1 on time 0 and fire it on entry.
    for (float k = std::floor(std::max(from, 0.0f)); k <= std::floor(to); k += 1.0f)
      for (std::size_t i = 0; i < events.size(); ++i) {
        const float at = k + events[i].normalizedTime;
        if (at > from && at <= to) due.push_back({at, i});
      }
  } else {
    for (std::size_t i = 0; i < events.size(); ++i) {
      const float at = events[i].normalizedTime;
      if (at > from && at <= to) due.push_back({at, i});
    }
  }
  if (due.empty()) return true;  // most steps pass no event: nothing to hold or sort
  // A step across a loop border collects events out of order, hence the sort; being stable, it
  // keeps events at equal times in clip order.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  // Hold the clip: a handler may change the state or the controller.
  const std::shared_ptr<AnimationClip> clip = s.motion;
  // A handler can destroy this object, so the reference is tested before members are used again.
  // Events already due are still delivered when a handler merely changes the state.
  const Ref<Animator> self = this;
  for (const Due& d : due) {
    if (!self) return false;
    const AnimationEvent& e = clip->events[d.index];
    if (e.callback) {
      e.callback(gameObject());
      continue;
    }
    // Gathered before any call, since a handler may add or remove components while the list is
    // being walked.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
      if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<IAnimationEventReceiver*>(c.get()))
        receivers.emplace_back(c.get());
    for (auto& r : receivers)
      if (Component* c = r.get()) dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(e.functionName);
  }
  return static_cast<bool>(self);
}

// Moves the clock in units of the clip's length: dt 0.1 at a combined speed of 1.5 in a 2 second
// state adds 0.075. A speed parameter that cannot be found reads as 0 and holds such a state
// still.
void Animator::Advance(float dt) {
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  float mult = speed * s.speed;
  if (!s.speedParameter.empty()) mult *= GetFloat(s.speedParameter);
  const float length = s.length();
  if (length > 0.0f)
    normalized_ += dt * mult / length;
  else
    normalized_ = std::max(normalized_, 1.0f);  // a state without duration is over at once
}

// Transitions without an exit time need no check here: they depend on parameters alone, and
// writing a new value there unsettles the animator.
bool Animator::Settled() const {
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  if (s.motion && !s.motion->events.empty()) {
    // A looping clip meets its events again in each round, so none is ever finally behind it.
    if (s.loop()) return false;
    for (const AnimationEvent& e : s.motion->events)
      if (e.normalizedTime > normalized_) return false;
  }
  for (const AnimatorTransition& t : controller_->transitions())
    if (t.hasExitTime && (t.from == state_ || t.from == AnimatorTransition::kAnyState)) return false;
  return true;
}

void Animator::Tick(float dt, bool drawn) {
  if (!controller_ || controller_->states().empty()) return;
  if (state_ < 0) Enter(controller_->defaultState(), 0.0f);
  const bool posed = drawn || cullingMode == AnimatorCullingMode::AlwaysAnimate;
  // Unseen, with no parameter set since a step that changed nothing, in a state that no time can
  // leave and no event is left in: the step only moves the clock on.
  if (settled_ && !posed) {
    Advance(dt);
    return;
  }
  // Cleared before anything can run a handler, so that at the end it tells whether this step
  // itself set something.
  touched_ = false;
  bool changed = TryTransitions(false);
  const int current = state_;
  const float before = normalized_;
  Advance(dt);
  // The span leaves out its start, so a new state begins a hair earlier: entered at 0, it searches
  // from -0.000001 and an event at 0 is due.
  const float from = fresh_ ? before - 1e-6f : before;
  fresh_ = false;
  // The order of the tests matters: controller_ may be read only when FireEvents reports that the
  // animator still exists. A handler may also have removed the controller.
  if (!FireEvents(from, normalized_) || !controller_) return;
  auto sample = [&](int state) {
    if (!posed) return;
    const AnimatorState& st = controller_->states()[static_cast<std::size_t>(state)];
    if (!st.motion) return;
    const float len = st.length();
    // At normalized_ 2.25 a looping 2 second state samples 0.25 * 2 = 0.5 seconds; one that does
    // not loop stays at its end, 2 seconds.
    const float t =
        st.loop() ? (normalized_ - std::floor(normalized_)) * len : std::clamp(normalized_, 0.0f, 1.0f) * len;
    if (curveTargets_.size() != controller_->states().size()) curveTargets_.resize(controller_->states().size());
    st.motion->Sample(gameObject(), t, curveTargets_[static_cast<std::size_t>(state)]);
  };
  // Sampling comes before the transitions below, so a clip that ends in this step still writes its
  // final values before the state is left.
  if (state_ == current)
    sample(current);
  else
    changed = true;  // an event handler moved the state
  // The limit of four keeps states that lead to each other in a circle from looping forever. Each
  // state passed through is sampled at its start.
  for (int guard = 0; guard < 4 && TryTransitions(true); ++guard) {
    sample(state_);
    changed = true;
  }
  if (posed) RunIK();
  // Parameters set by event handlers during this step are still to be looked at.
  settled_ = !changed && !touched_ && !posed && Settled();
}

// Jumps without looking at transitions or conditions. An unknown name logs a warning and leaves
// the current state running; the layer is ignored.
void Animator::Play(const std::string& stateName, int /*layer*/, float normalizedTime) {
  const int i = controller_ ? controller_->FindState(stateName) : -1;
  if (i < 0) {
    Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found");
    return;
  }
  Enter(i, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  info.name = s.name;
  info.normalizedTime = normalized_;
  info.length = s.length();
  // The factor from the state's speed parameter, which Advance also applies, is not part of this
  // figure.
  info.speed = speed * s.speed;
  info.loop = s.loop();
  return info;
}

bool Animator::isHuman() const { return static_cast<bool>(bones_[Index(HumanBodyBones::Hips)]); }

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  // LastBone is the size of the bone array, so it would index one past the end.
  return bone == HumanBodyBones::LastBone ? nullptr : bones_[Index(bone)].get();
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* t) {
  if (bone == HumanBodyBones::LastBone) return;
  bones_[Index(bone)] = t;
  // The pose held at this moment becomes the one ResetLimb goes back to, so a bone must be
  // assigned while it is in its rest pose.
  if (t) rest_[Index(bone)] = {t->localPosition(), t->localRotation()};
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) { goals_[Index(goal)].position = position; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
  // Kept within 0 to 1 because RunIK uses the weight directly as the blend fraction.
  goals_[Index(goal)].positionWeight = Mathf::Clamp01(w);
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { goals_[Index(goal)].rotation = rotation; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
  goals_[Index(goal)].rotationWeight = Mathf::Clamp01(w);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return goals_[Index(goal)].position; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].positionWeight; }

const std::vector<Ref<Component>>& Animator::IKReceivers() {
  const GameObject& go = gameObject();
  // The list is reused until the object's component version changes. The separate flag is needed
  // because the stored version starts at 0, which could match before any list was built.
  if (ikReceiversKnown_ && ikReceiversVersion_ == go.componentsVersion()) return ikReceivers_;
  ikReceivers_.clear();
  for (const auto& c : go.components())
    if (c->IsAlive() && dynamic_cast<IAnimatorIKReceiver*>(c.get())) ikReceivers_.emplace_back(c.get());
  ikReceiversVersion_ = go.componentsVersion();
  ikReceiversKnown_ = true;
  return ikReceivers_;
}

void Animator::ResetLimb(std::size_t limb) {
  for (HumanBodyBones b : {kLimbs[limb].upper, kLimbs[limb].lower, kLimbs[limb].end})
    if (Transform* t = bones_[Index(b)].get()) {
      t->SetLocalPosition(rest_[Index(b)].localPosition);
      t->SetLocalRotation(rest_[Index(b)].localRotation);
    }
}

// Records all that a solve depends on: the goal, the local pose of the three bones, and the world
// pose of the parent of the topmost bone present. With local poses below it, that one parent
// reveals any movement higher up. Missing bones keep default values.
Animator::SolvedLimb Animator::Capture(std::size_t limb, const Goal& goal) const {
  SolvedLimb s;
  s.goal = goal;
  const HumanBodyBones chain[3] = {kLimbs[limb].upper, kLimbs[limb].lower, kLimbs[limb].end};
  const Transform* first = nullptr;
  for (std::size_t k = 0; k < 3; ++k)
    if (const Transform* t = bones_[Index(chain[k])].get()) {
      if (!first) first = t;
      s.bones[k] = {t->localPosition(), t->localRotation()};
    }
  if (const Transform* p = first ? first->parent() : nullptr) {
    s.parentPosition = p->position();
    s.parentRotation = p->rotation();
    s.parentScale = p->lossyScale();
  }
  return s;
}

// Exact: a limb is left alone only when solving again would give the very same pose.
bool Animator::SameSolve(const SolvedLimb& a, const SolvedLimb& b) {
  if (!a.goal.position.Identical(b.goal.position) || !a.goal.rotation.Identical(b.goal.rotation) ||
      a.goal.positionWeight != b.goal.positionWeight || a.goal.rotationWeight != b.goal.rotationWeight)
    return false;
  if (!a.parentPosition.Identical(b.parentPosition) || !a.parentRotation.Identical(b.parentRotation) ||
      !a.parentScale.Identical(b.parentScale))
    return false;
  // Comparing the bones catches a curve or component that moved the limb since its last solve.
  for (std::size_t k = 0; k < a.bones.size(); ++k)
    if (!a.bones[k].localPosition.Identical(b.bones[k].localPosition) ||
        !a.bones[k].localRotation.Identical(b.bones[k].localRotation))
      return false;
  return true;
}

// Asks the receivers for goals, then treats each limb on its own: keep the last solve, return to
// rest, or solve anew.
void Animator::RunIK() {
  if (!controller_->ikPass) return;
  std::vector<Component*> receivers;
  // The cached list tells only who implements the interface, so whether a component is enabled is
  // checked on each pass.
  for (const Ref<Component>& r : IKReceivers())
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) receivers.push_back(c);
  if (receivers.empty()) return;
  // Weights start at zero, so a goal that no receiver sets again lapses and its limb returns to
  // rest below.
  for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0.0f;
  const Ref<Animator> self = this;
  for (Component* c : receivers) {
    if (c->IsAlive()) dynamic_cast<IAnimatorIKReceiver*>(c)->OnAnimatorIK(0);
    if (!self) return;
  }
  for (std::size_t i = 0; i < goals_.size(); ++i) {
    const Goal& g = goals_[i];
    Transform* upper = bones_[Index(kLimbs[i].upper)].get();
    Transform* lower = bones_[Index(kLimbs[i].lower)].get();
    Transform* end = bones_[Index(kLimbs[i].end)].get();
    // Only the end bone is essential. Without a complete chain the two-bone solve is skipped, and
    // the end bone alone is moved and turned.
    const bool wanted = end && (g.positionWeight > 0.0f || g.rotationWeight > 0.0f);
    // A limb held at the same goal, with nothing above it moved, keeps the pose its last solve left.
    if (ikPosed_[i] && wanted && SameSolve(solved_[i], Capture(i, g))) continue;
    // Otherwise the limb starts from its animated (here: rest) pose, so goals last one frame.
    if (ikPosed_[i]) ResetLimb(i);
    ikPosed_[i] = wanted;
    if (!wanted) continue;
    if (g.positionWeight > 0.0f) {
      if (upper && lower && end->IsChildOf(*lower) && lower->IsChildOf(*upper))
        SolveTwoBoneIK(*upper, *lower, *end, g.position, g.positionWeight);
      // Whatever the limb could not reach, the end bone makes up (goals just out of the limb's reach).
      end->SetPosition(Vector3::Lerp(end->position(), g.position, g.positionWeight));
    }
    // Turned after the position step, since bending the bones above would carry the end bone's
    // rotation along.
    if (g.rotationWeight > 0.0f) end->SetRotation(Quaternion::Slerp(end->rotation(), g.rotation, g.rotationWeight));
    // Taken after the last change to the limb, so the next pass compares against the pose actually
    // left behind.
    solved_[i] = Capture(i, g);
  }
}

// Enabling puts the animator on the world's list and disabling takes it off. Its state and clock
// are left as they are, so it resumes where it stopped. Without a current world both calls do
// nothing.
void Animator::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::Get()) s->Register(this);
}

void Animator::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Get()) s->Unregister(this);
}

}  // namespace engine
