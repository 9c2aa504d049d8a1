// Timed tasks: clocks, nesting, ownership; invokes.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Lives in a coroutine's frame and counts its own destruction. That shows the frame was really
// destroyed, not just never resumed again.
struct Probe {
  int* destructed;
  ~Probe() { ++*destructed; }
};

// Its tasks log their progress in its own members after each wait, so they may be resumed only
// while the runner exists.
struct Runner : Component {
  std::vector<std::string> events;
  int destructed = 0;
  int* counter = &destructed;  // point elsewhere when the runner will not outlive the check
  double finishedAt = -1;

  Task WaitScaled(float s) {
    Probe p{counter};
    co_await WaitForSeconds{s};
    finishedAt = Time::realtimeSinceStartup();
    events.push_back("scaled");
  }
  Task WaitReal(float s) {
    co_await WaitForSecondsRealtime{s};
    finishedAt = Time::realtimeSinceStartup();
    events.push_back("real");
  }
  Task Child() {
    events.push_back("child.begin");
    co_await NextFrame{};
    events.push_back("child.end");
  }
  Task Parent() {
    events.push_back("parent.begin");
    co_await Child();
    events.push_back("parent.end");
  }
  // Never ends by itself. Once it runs, its Probe can be destroyed only by the engine destroying
  // the suspended frame.
  Task Forever() {
    Probe p{counter};
    for (;;) {
      co_await NextFrame{};
      events.push_back("tick");
    }
  }
};

class TaskTest : public gc_test::WorldTest {
 protected:
  Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(TaskTest, ScaledWaitStretchesWithTimeScaleWhileRealtimeWaitIgnoresIt) {
  Runner* r = MakeRunner();
  Time::SetTimeScale(0.01f);
  r->StartCoroutine(r->WaitScaled(5.0f));
  world.RunFor(499.0);
  EXPECT_TRUE(r->events.empty()) << "5 scaled seconds at scale 0.01 must take 500 real seconds";
  // 499 + 1.1 = 500.1 real seconds, just past the due time at 500.
  world.RunFor(1.1);
  ASSERT_EQ(r->events, (std::vector<std::string>{"scaled"}));
  // Compares with an absolute time, so it relies on the test world's clock starting at zero.
  EXPECT_NEAR(r->finishedAt, 500.0, 0.05);

  Runner* r2 = MakeRunner();
  const double start = Time::realtimeSinceStartup();
  // The time scale is still 0.01, so a scaled wait of 2 seconds would need 200 here; finishing
  // within 2.1 shows that the real clock is used.
  r2->StartCoroutine(r2->WaitReal(2.0f));
  world.RunFor(2.1);
  ASSERT_EQ(r2->events, (std::vector<std::string>{"real"}));
  EXPECT_NEAR(r2->finishedAt - start, 2.0, 0.02);
}

TEST_F(TaskTest, ZeroTimeScaleFreezesScaledWaits) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->WaitScaled(0.1f));
  // Set after the task has started, so the wait must follow the current scale and cannot rely on a
  // real end time fixed at the start.
  Time::SetTimeScale(0.0f);
  world.RunFor(10.0);
  EXPECT_TRUE(r->events.empty());
  Time::SetTimeScale(1.0f);
  world.RunFor(0.2);
  EXPECT_EQ(r->events.size(), 1u);
}

TEST_F(TaskTest, NestedTaskRunsToCompletionBeforeParentContinues) {
  Runner* r = MakeRunner();
  // Runs through the parent into the child before it returns, and stops at the child's NextFrame,
  // the first real wait.
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(r->events, (std::vector<std::string>{"parent.begin", "child.begin"})) << "starts synchronously";
  // One step has to finish both tasks: the parent continues in the frame in which the child ends,
  // not one frame later.
  world.Step();
  EXPECT_EQ(r->events, (std::vector<std::string>{"parent.begin", "child.begin", "child.end", "parent.end"}));
  EXPECT_EQ(world.RunningTaskCount(), 0u);
}

TEST_F(TaskTest, TasksDieWithTheirObjectAndRunDestructors) {
  Runner* r = MakeRunner();
  int destructed = 0;
  r->counter = &destructed;
  r->StartCoroutine(r->Forever());
  world.Step();
  ASSERT_EQ(r->events.size(), 1u);
  Destroy(&r->gameObject());
  EXPECT_EQ(destructed, 0);
  world.Step();  // still ticks this frame; gone at its end
  EXPECT_EQ(destructed, 1);
  EXPECT_EQ(world.RunningTaskCount(), 0u);
  world.RunFor(1.0);  // no resume into freed memory (sanitizers watch this)
}

TEST_F(TaskTest, DeactivationKillsTasksButDisablingDoesNot) {
  Runner* r = MakeRunner();
  r->StartCoroutine(r->Forever());
  r->SetEnabled(false);
  world.Step();
  world.Step();
  EXPECT_EQ(r->events.size(), 2u) << "a disabled component's tasks keep running";
  // Unlike Destroy, this takes effect at once, so the task's frame is gone when the call returns.
  // The runner itself survives, so its own counter can be read.
  r->gameObject().SetActive(false);
  EXPECT_EQ(r->destructed, 1);
  const auto ticks = r->events.size();
  r->gameObject().SetActive(true);
  world.RunFor(0.5);
  EXPECT_EQ(r->events.size(), ticks) << "reactivation does not revive killed tasks";
}

TEST_F(TaskTest, StartOnInactiveObjectIsRefusedWithWarning) {
  Runner* r = MakeRunner();
  r->gameObject().SetActive(false);
  LogCapture log;
  // The handle tests false when no task was started.
  EXPECT_FALSE(r->StartCoroutine(r->Forever()));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(TaskTest, StopCoroutineEndsOnlyThatTask) {
  Runner* r = MakeRunner();
  Coroutine a = r->StartCoroutine(r->Forever());
  r->StartCoroutine(r->WaitScaled(0.5f));
  // Stopped before the first step. Forever logs only after a wait, so no tick may appear in the
  // list.
  r->StopCoroutine(a);
  world.RunFor(1.0);
  EXPECT_EQ(r->events, (std::vector<std::string>{"scaled"}));
}

struct EndOfFrameProbe : Component {
  // Shared with the render callback, so that all entries land in one order. It must be set before
  // the first step, because LateUpdate uses it without a check.
  std::vector<std::string>* order;
  Task AtEnd() {
    co_await WaitForEndOfFrame{};
    order->push_back("end-of-frame");
  }
  void LateUpdate() override { order->push_back("late"); }
};

TEST_F(TaskTest, EndOfFrameWaitResumesAfterRendering) {
  std::vector<std::string> order;
  auto* p = GameObject::Create("p")->AddComponent<EndOfFrameProbe>();
  p->order = &order;
  world.onRender = [&] { order.push_back("render"); };
  world.Step();
  // Drops what the first frame logged, so the list covers just the frame in which the wait ends.
  order.clear();
  p->StartCoroutine(p->AtEnd());
  world.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"late", "render", "end-of-frame"}));
}

TEST_F(TaskTest, WaitUntilChecksEveryFrame) {
  struct W : Component {
    bool flag = false, done = false;
    Task Run() {
      // The condition reads the flag through the component each time it is checked, so a change
      // made from outside is seen in the next step.
      co_await WaitUntil{[this] { return flag; }};
      done = true;
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<W>();
  w->StartCoroutine(w->Run());
  world.RunFor(1.0);
  EXPECT_FALSE(w->done);
  w->flag = true;
  world.Step();
  EXPECT_TRUE(w->done);
}

TEST_F(TaskTest, InvokeRepeatingRunsOnScheduleUntilCancelled) {
  Runner* r = MakeRunner();
  int calls = 0, once = 0;
  // The first number is the delay and the second the interval, so calls fall due at 1, 2 and 3
  // seconds, three within 3.05. The name is what IsInvoking and CancelInvoke look for, as a lambda
  // has none.
  r->InvokeRepeating([&] { ++calls; }, 1.0f, 1.0f, "tick");
  r->Invoke([&] { ++once; }, 0.5f);
  EXPECT_TRUE(r->IsInvoking("tick"));
  world.RunFor(3.05);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(once, 1);
  r->CancelInvoke("tick");
  EXPECT_FALSE(r->IsInvoking("tick"));
  // Reaches 5.05 seconds and so passes the calls that would have been due at 4 and 5.
  world.RunFor(2.0);
  EXPECT_EQ(calls, 3);
}

TEST_F(TaskTest, InvokesEndWithTheirComponent) {
  struct Case {
    const char* how;
    void (*destroy)(Runner*);
  };
  const Case cases[] = {
      {"component", [](Runner* r) { Destroy(r); }},
      {"object", [](Runner* r) { Destroy(&r->gameObject()); }},
      {"object at once", [](Runner* r) { DestroyImmediate(&r->gameObject()); }},
      {"component at once", [](Runner* r) { DestroyImmediate(r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Runner* r = MakeRunner();
    int calls = 0;
    // The callback refers to this round's counter. An invoke that outlived its component would
    // write to a variable that no longer exists.
    r->InvokeRepeating([&] { ++calls; }, 0.1f, 0.1f, "tick");
    world.RunFor(0.25);
    // Calls were due at 0.1 and 0.2, and the next would be at 0.3, so an invoke left behind would
    // soon push the count above this value.
    const int before = calls;
    EXPECT_GE(before, 1);
    c.destroy(r);
    world.RunFor(1.0);
    EXPECT_EQ(calls, before);
    // A newcomer (perhaps at the same address) inherits nothing.
    EXPECT_FALSE(MakeRunner()->IsInvoking("tick"));
  }
}

}  // namespace

namespace {

// Starts its task from inside Update, in the middle of a frame, where a task could wrongly be
// resumed in the same frame it was started in.
struct FrameStarter : Component {
  std::vector<std::int64_t> resumedAt;
  bool started = false;
  Task Once() {
    co_await NextFrame{};
    resumedAt.push_back(Time::frameCount());
  }
  void Update() override {
    // Without this guard each Update would start another task, and resumedAt would get more than
    // one entry.
    if (!started) {
      started = true;
      StartCoroutine(Once());
    }
  }
};

TEST_F(TaskTest, TaskStartedDuringAFrameResumesTheNextFrame) {
  auto* s = GameObject::Create("s")->AddComponent<FrameStarter>();
  world.Step();
  // Between steps the count still names the frame that has just run, so the task must report the
  // number after it.
  const auto startedFrame = Time::frameCount();
  EXPECT_TRUE(s->resumedAt.empty());
  world.Step();
  EXPECT_EQ(s->resumedAt, (std::vector<std::int64_t>{startedFrame + 1}));
}

}  // namespace
