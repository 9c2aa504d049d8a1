// Animator state machines (the fader, the customer's "Sit"), clip events and curves, the head
// bone and the hand goals of the IK pass.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Stands in for the fade system: it sits on the same object as the Animator, records the end of
// each fade-out and answers it at once by asking for the fade-in. Disabling it leaves the fader
// waiting in FadeOut.
struct FadeEvents : Component, IAnimationEventReceiver {
  int completed = 0;
  std::vector<std::string> stateAtCompletion;
  void OnAnimationEvent(const std::string& fn) override {
    if (fn != "OnFadeCompleted") return;
    ++completed;
    auto* a = GetComponent<Animator>();
    // The state is read before the trigger is set, so the record shows which state the animator
    // was in when the event arrived.
    stateAtCompletion.push_back(a->GetCurrentAnimatorStateInfo(0).name);
    a->SetTrigger("FadeIn");  // as the fade system does once the scene has switched
  }
};

// Builds the cycle Idle, FadeOut, FadeIn, Idle. The two fades run at the "Speed" parameter, and
// both drive the alpha of the CanvasGroup on the animator's own object. FadeOut has no exit time,
// so the screen stays covered until the FadeIn trigger arrives, while FadeIn leaves by itself.
std::shared_ptr<AnimatorController> FaderController(float fadeSeconds) {
  auto alpha = [](CanvasGroup& g, float v) { g.alpha = v; };
  auto out = AnimationClip::Create("FadeOut", fadeSeconds);
  out->AddCurve<CanvasGroup>("", alpha, AnimationCurve::Linear(0, 0, fadeSeconds, 1));
  // Event times are fractions of the clip, not seconds: 1.0 is the end of the fade however long
  // fadeSeconds is.
  out->AddEvent(1.0f, "OnFadeCompleted");
  auto in = AnimationClip::Create("FadeIn", fadeSeconds);
  in->AddCurve<CanvasGroup>("", alpha, AnimationCurve::Linear(0, 1, fadeSeconds, 0));
  auto c = std::make_shared<AnimatorController>("Fader");
  c->AddTrigger("FadeOut");
  c->AddTrigger("FadeIn");
  c->AddFloat("Speed", 1.0f);
  c->AddState("Idle", 0.0f, true);
  c->AddState("FadeOut", out).speedParameter = "Speed";
  c->AddState("FadeIn", in).speedParameter = "Speed";
  // Reachable from any state, so a FadeOut trigger left pending during FadeIn would start the fade
  // again.
  c->AddAnyStateTransition("FadeOut").If("FadeOut");
  c->AddTransition("FadeOut", "FadeIn").If("FadeIn");
  c->AddTransition("FadeIn", "Idle").ExitTime(1.0f);
  return c;
}

class AnimatorTest : public gc_test::WorldTest {
 protected:
  // Must run before State() or the three pointers are used. The receiver goes on the animator's
  // own object, where its GetComponent call finds the Animator.
  void MakeFader(float seconds) {
    auto* go = GameObject::CreateWith<RectTransform>("Fader (Landscape)");
    go->AddComponent<Canvas>();
    group = go->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    animator = go->AddComponent<Animator>();
    animator->SetController(FaderController(seconds));
    events = go->AddComponent<FadeEvents>();
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

  CanvasGroup* group = nullptr;
  Animator* animator = nullptr;
  FadeEvents* events = nullptr;
};

TEST_F(AnimatorTest, FadeOutTriggerRunsTheFadeAndItsEndEventOnce) {
  MakeFader(1.0f);
  animator->SetFloat("Speed", 2.0f);
  world.RunFor(0.2);
  EXPECT_EQ(State(), "Idle");
  animator->SetTrigger("FadeOut");
  world.Step();
  EXPECT_EQ(State(), "FadeOut");
  // 0.4 s at speed 2 covers 0.8 of the clip and the step before it adds up to 1/30, so alpha is
  // about 0.83.
  world.RunFor(0.4);
  EXPECT_EQ(events->completed, 0);
  EXPECT_NEAR(group->alpha, 0.85f, 0.05f);
  world.RunFor(0.1);  // half a second at speed 2 ends a one-second fade
  EXPECT_EQ(events->completed, 1);
  // The event is delivered while FadeOut is still current; the trigger set in the handler then
  // moves the machine on to FadeIn.
  EXPECT_EQ(events->stateAtCompletion, (std::vector<std::string>{"FadeOut"}));
  EXPECT_EQ(State(), "FadeIn");
  world.RunFor(0.6);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(group->alpha, 0.0f);
  // Two idle seconds would expose an end event that fires again after its state has been left.
  world.RunFor(2.0);
  EXPECT_EQ(events->completed, 1);
}

// Separates the state machine from the pose. While nothing is drawn, time, transitions and events
// go on but alpha is not touched; the first drawn frame must show the pose for the time already
// reached, not restart the fade from zero.
TEST_F(AnimatorTest, CulledAnimatorKeepsItsStateAndEventsButWritesNoPoseUntilDrawn) {
  MakeFader(1.0f);
  animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  world.RunFor(1.0);  // long enough to settle in Idle
  EXPECT_EQ(State(), "Idle");
  animator->SetTrigger("FadeOut");
  world.Step();
  EXPECT_EQ(State(), "FadeOut") << "a settled animator still answers its parameters";
  world.RunFor(0.5);
  EXPECT_EQ(State(), "FadeOut");
  EXPECT_EQ(group->alpha, 0.0f) << "nothing draws the world: no curve is written";
  // Any callback here, even an empty one, makes the world count as drawn; setting it back to null
  // makes it headless again.
  world.onRender = [] {};  // a window opens
  world.Step();
  EXPECT_NEAR(group->alpha, 0.52f, 0.05f) << "the pose catches up on the first drawn frame";
  world.onRender = nullptr;
  // Brings the time in FadeOut to just over 1.1 s, past its one-second end, so the event and the
  // move to FadeIn both happen with no pose written.
  world.RunFor(0.6);
  EXPECT_EQ(events->completed, 1) << "events keep firing while culled";
  EXPECT_EQ(State(), "FadeIn");
  animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
  world.Step();
  // FadeIn has run for roughly 0.15 s by now, so alpha should be near 0.85. The last value drawn
  // was about 0.52, so passing 0.7 needs a fresh write.
  EXPECT_GT(group->alpha, 0.7f) << "an animator that always animates writes its pose headless too (early in FadeIn)";
}

TEST_F(AnimatorTest, CoveredScreenHoldsUntilFadeIn) {
  MakeFader(0.5f);
  // A disabled component receives no animation events, so nothing sets FadeIn and the fader has no
  // way out of FadeOut.
  events->SetEnabled(false);  // nobody answers the end of the fade-out
  animator->SetTrigger("FadeOut");
  world.RunFor(2.0);
  EXPECT_EQ(State(), "FadeOut");
  EXPECT_EQ(group->alpha, 1.0f) << "the last frame of a clip that does not loop holds";
  animator->SetTrigger("FadeIn");
  world.RunFor(1.0);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  MakeFader(0.5f);
  events->SetEnabled(false);
  animator->SetTrigger("FadeIn");  // no transition from Idle uses it yet
  world.RunFor(0.5);
  EXPECT_EQ(State(), "Idle");
  animator->SetTrigger("FadeOut");
  // One step per transition: the first uses up FadeOut and enters that state, the second finds
  // FadeIn still set from before and leaves on it.
  world.Step();
  world.Step();
  EXPECT_EQ(State(), "FadeIn") << "the waiting trigger fires as soon as FadeOut can leave on it";
  animator->SetTrigger("FadeOut");
  // Cleared before any step sees it. Otherwise the any-state transition would pull the animator
  // back into FadeOut instead of letting FadeIn finish and return to Idle.
  animator->ResetTrigger("FadeOut");
  world.RunFor(1.0);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  MakeFader(1.0f);
  Time::SetTimeScale(0.0f);
  animator->SetTrigger("FadeOut");
  // Longer than the whole fade, yet at time scale 0 the default update mode gets no time to
  // advance the clip.
  world.RunFor(1.2);
  EXPECT_EQ(events->completed, 0);
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  world.RunFor(1.1);
  EXPECT_EQ(events->completed, 1);
}

TEST_F(AnimatorTest, BoolParameterSitsAndStandsAndLoopEventsRepeat) {
  auto* go = GameObject::Create("Customer");
  auto* a = go->AddComponent<Animator>();
  int steps = 0;
  auto walk = AnimationClip::Create("Walk", 0.5f, true);
  // The event is at half the clip, 0.25 s into each 0.5 s loop, so it is due at 0.25, 0.75 and
  // 1.25 s: three times in the 1.3 s run below.
  walk->AddEvent(0.5f, "Step", [&](GameObject&) { ++steps; });
  auto c = std::make_shared<AnimatorController>("Customer");
  c->AddBool("Sit");
  // The first state added is the one the controller starts in.
  c->AddState("Walk", walk);
  c->AddState("Sit", 1.0f, true);
  c->AddTransition("Walk", "Sit").If("Sit");
  c->AddTransition("Sit", "Walk").IfNot("Sit");
  a->SetController(c);
  world.RunFor(1.3);  // 2.6 loops of the walk: its mid-point passed 3 times
  EXPECT_EQ(steps, 3);
  a->SetBool("Sit", true);
  world.Step();
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Sit");
  EXPECT_TRUE(a->GetBool("Sit"));
  // Two more walk loops would fit in this second; the unchanged count shows that a state that was
  // left raises no events.
  world.RunFor(1.0);
  EXPECT_EQ(steps, 3);
  a->SetBool("Sit", false);
  world.Step();
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Walk");
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnce) {
  LogCapture log;
  MakeFader(1.0f);
  animator->SetBool("Sit", true);
  animator->SetBool("Sit", true);
  // A parameter of another type counts as missing, so this gets the same message as a name that
  // was never added. Each name is reported once, however often it is used.
  animator->SetFloat("FadeOut", 1.0f);  // a trigger, not a float
  EXPECT_EQ(log.Count("parameter 'Sit' does not exist"), 1);
  EXPECT_EQ(log.Count("parameter 'FadeOut' does not exist"), 1);
  EXPECT_FALSE(animator->GetBool("Sit"));
}

// A write by id is the write by name: the same parameter, the same transitions, the same checks.
TEST_F(AnimatorTest, ParameterIdsReachTheParametersTheirNamesDo) {
  auto* go = GameObject::Create("Customer");
  auto* a = go->AddComponent<Animator>();
  auto c = std::make_shared<AnimatorController>("Customer");
  c->AddBool("Sit");
  c->AddFloat("Forward", 0.5f);
  c->AddInt("Look", 2);
  c->AddTrigger("Wave");
  c->AddState("Walk", 1.0f, true);
  c->AddState("Sit", 1.0f, true);
  c->AddState("Wave", 1.0f, true);
  c->AddTransition("Walk", "Sit").If("Sit");
  c->AddAnyStateTransition("Wave").If("Wave");
  a->SetController(c);
  // The id depends on the characters alone, not on the string object, and upper and lower case
  // give different ids.
  EXPECT_EQ(Animator::StringToHash("Sit"), Animator::StringToHash(std::string("Si") + "t"));
  EXPECT_NE(Animator::StringToHash("Sit"), Animator::StringToHash("sit"));
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Forward")), 0.5f) << "defaults read by id";
  EXPECT_EQ(a->GetInteger(Animator::StringToHash("Look")), 2);
  a->SetFloat(Animator::StringToHash("Forward"), 0.75f);
  a->SetInteger(Animator::StringToHash("Look"), 3);
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.75f);
  EXPECT_EQ(a->GetInteger("Look"), 3);
  a->SetBool(Animator::StringToHash("Sit"), true);
  EXPECT_TRUE(a->GetBool("Sit"));
  world.Step();
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Sit");
  // Set and reset with no step between, so the any-state transition to Wave never sees the trigger
  // and Sit stays current.
  a->SetTrigger(Animator::StringToHash("Wave"));
  a->ResetTrigger(Animator::StringToHash("Wave"));
  world.Step();
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Sit") << "a reset trigger fires nothing";
  a->SetTrigger(Animator::StringToHash("Wave"));
  world.Step();
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Wave");

  LogCapture log;
  a->SetBool(Animator::StringToHash("Forward"), true);  // a float, not a bool
  a->SetBool(Animator::StringToHash("Forward"), true);
  a->SetFloat(Animator::StringToHash("Speed"), 1.0f);  // no such parameter
  // A write by id carries no name, so the message shows the number after a '#' instead. It is
  // again reported once per parameter, and a wrong type again counts as missing.
  EXPECT_EQ(log.Count("parameter '#" + std::to_string(Animator::StringToHash("Forward")) + "' does not exist"), 1);
  EXPECT_EQ(log.Count("parameter '#" + std::to_string(Animator::StringToHash("Speed")) + "' does not exist"), 1);
  // The refused bool writes left the float at the value set earlier.
  EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.75f);
}

// Sets its hand goals anew in each IK callback while enableIK is on. The right hand gets a
// position but no rotation, so only the left hand's rotation can be checked against the goal.
struct PinHands : Component, IAnimatorIKReceiver {
  bool enableIK = false;
  Vector3 left, right;
  Quaternion rotation = Quaternion::Euler(0, 90, 0);
  void OnAnimatorIK(int) override {
    // Setting nothing is how the hands are let go: a goal does not carry over from an earlier
    // pass, and the arm returns to its animated pose.
    if (!enableIK) return;
    auto* a = GetComponent<Animator>();
    a->SetIKPosition(AvatarIKGoal::LeftHand, left);
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    a->SetIKRotation(AvatarIKGoal::LeftHand, rotation);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1);
    a->SetIKPosition(AvatarIKGoal::RightHand, right);
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
  }
};

class HumanoidTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    body = GameObject::Create("Customer");
    animator = body->AddComponent<Animator>();
    BuildHumanoidSkeleton(*body, *animator, 1.8f);
    auto c = std::make_shared<AnimatorController>("Customer");
    c->AddState("Idle", 1.0f, true);
    animator->SetController(c);
  }
  // Dereferences the lookup, so ask only for bones that the skeleton built in SetUp provides.
  Transform& Bone(HumanBodyBones b) { return *animator->GetBoneTransform(b); }
  GameObject* body = nullptr;
  Animator* animator = nullptr;
};

TEST_F(HumanoidTest, HeadBoneCarriesWhatIsAttachedToIt) {
  ASSERT_TRUE(animator->isHuman());
  Transform& head = Bone(HumanBodyBones::Head);
  EXPECT_NEAR(head.position().y, 1.62f, 0.01f);
  auto* countdown = GameObject::Create("myCanvasObj");
  // False keeps the local pose instead of the world pose; the offset set next is then measured
  // from the head.
  countdown->transform().SetParent(&head, false);
  countdown->transform().SetLocalPosition({0, 0.4f, 0});
  body->transform().SetPosition({3, 0, -2});
  EXPECT_EQ(countdown->transform().position(), head.position() + Vector3(0, 0.4f, 0));
  EXPECT_NEAR(countdown->transform().position().x, 3.0f, 1e-5f);
}

TEST_F(HumanoidTest, HandGoalsPinTheHandsOnlyWhileSet) {
  auto* pin = body->AddComponent<PinHands>();
  // Taken before the first step, while the arm is at rest, as the pose the hand must come back to
  // once the goals stop.
  const Vector3 restLeft = Bone(HumanBodyBones::LeftHand).position();
  const Vector3 leftUpper = Bone(HumanBodyBones::LeftUpperArm).position();
  pin->left = leftUpper + Vector3{-0.1f, -0.1f, 0.35f};  // in reach, in front of the shoulder
  pin->right = Bone(HumanBodyBones::RightUpperArm).position() + Vector3{0.05f, 0.0f, 0.4f};
  pin->enableIK = true;
  world.Step();
  EXPECT_LT(Vector3::Distance(Bone(HumanBodyBones::LeftHand).position(), pin->left), 1e-3f);
  EXPECT_LT(Vector3::Distance(Bone(HumanBodyBones::RightHand).position(), pin->right), 1e-3f);
  EXPECT_EQ(Bone(HumanBodyBones::LeftHand).rotation(), pin->rotation);
  // Measured from the elbow to the goal. The hand is already known to be within 1 mm of it, so
  // this is the forearm length, 0.15 × 1.8 = 0.27 m.
  const float forearm = Vector3::Distance(Bone(HumanBodyBones::LeftLowerArm).position(), pin->left);
  EXPECT_NEAR(forearm, 0.15f * 1.8f, 1e-3f) << "the arm bends to reach; the forearm keeps its length";
  pin->enableIK = false;
  world.Step();
  EXPECT_LT(Vector3::Distance(Bone(HumanBodyBones::LeftHand).position(), restLeft), 1e-4f);
}

TEST_F(HumanoidTest, AHeldGoalIsReachedAgainWhenTheGoalTheBodyOrTheArmMoves) {
  auto* pin = body->AddComponent<PinHands>();
  const Vector3 shoulder = Bone(HumanBodyBones::LeftUpperArm).position();
  pin->left = shoulder + Vector3{-0.1f, -0.1f, 0.35f};
  pin->right = Bone(HumanBodyBones::RightUpperArm).position() + Vector3{0.05f, 0.0f, 0.4f};
  pin->enableIK = true;
  world.Step();
  // A second step with nothing changed makes the goal a held one, so the cases below start from a
  // settled arm and not from the first solve.
  world.Step();  // held: the same goal on a still body
  auto reached = [&] { return Vector3::Distance(Bone(HumanBodyBones::LeftHand).position(), pin->left); };
  EXPECT_LT(reached(), 1e-3f);
  struct Case {
    const char* what;
    std::function<void()> move;
  };
  // The cases run in order and build on each other: each moves one thing and leaves it moved for
  // the next. The goal is in world space, so it stays put when the body walks; the moves are small
  // to keep it within the arm's reach.
  const Case cases[] = {
      {"the goal moves", [&] { pin->left += Vector3{0.02f, 0.03f, -0.02f}; }},
      {"the body turns and walks", [&] {
         body->transform().SetPositionAndRotation({0.05f, 0, 0.03f}, Quaternion::Euler(0, 8, 0));
       }},
      {"something else bends the forearm", [&] {
         // Neither goal nor body changes here, so an arm solution kept from the last step would
         // leave the hand off its goal.
         Bone(HumanBodyBones::LeftLowerArm).SetLocalRotation(Quaternion::Euler(40, 0, 0));
       }},
  };
  for (const Case& c : cases) {
    c.move();
    world.Step();
    EXPECT_LT(reached(), 1e-3f) << c.what;
    EXPECT_NEAR(Vector3::Distance(Bone(HumanBodyBones::LeftLowerArm).position(), pin->left), 0.15f * 1.8f, 1e-3f)
        << c.what << ": the forearm keeps its length";
  }
}

}  // namespace
