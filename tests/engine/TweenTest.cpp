// Tweens end exactly at their end value, complete once, follow the clock they were asked for,
// and share a property without cancelling each other.
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class TweenTest : public gc_test::WorldTest {
 protected:
  // Creates the object on first use. The pointer is not cleared when a test destroys the door, so
  // this must not be called after that.
  Transform& Door() {
    if (!door) door = GameObject::Create("door");
    return door->transform();
  }
  GameObject* door = nullptr;
};

struct ClockCase {
  const char* name;
  bool unscaled;
  float timeScale;
  // The tween lasts 0.5 seconds on its own clock. On the scaled clock that is 0.5 divided by the
  // time scale, so 0.01 gives 50 real seconds; on the unscaled one it stays 0.5.
  double realSecondsToFinish;
};

class TweenClock : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, EndsExactlyAtTheEndValueAndCompletesOnce) {
  const ClockCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  Door().SetLocalPosition({0.1f, 0, 0});
  int completions = 0;
  Tween::LocalMove(Door(), {0.7f, 0.3f, -0.9f}, 0.5f).SetEase(Ease::OutBack).SetUpdate(c.unscaled).OnComplete([&] {
    ++completions;
  });
  world.RunFor(c.realSecondsToFinish * 0.9);
  EXPECT_EQ(completions, 0);
  // OutBack has run past its target by now and is on its way back, so x is close to 0.7 but not
  // equal to it.
  EXPECT_NE(Door().localPosition().x, 0.7f);
  world.RunFor(c.realSecondsToFinish * 0.1 + 0.05);
  EXPECT_EQ(completions, 1);
  const Vector3 end = Door().localPosition();
  // Exact equality requires the end value itself to be written last, since start + (end - start)
  // can be off by a rounding step in float.
  EXPECT_EQ(end.x, 0.7f);  // bit-exact, not merely close
  EXPECT_EQ(end.y, 0.3f);
  EXPECT_EQ(end.z, -0.9f);
  // Runs on past the end to catch a second completion or a late write.
  world.RunFor(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Door().localPosition().x, 0.7f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Paused means a time scale of 0.01 and not 0 here, so even the scaled tween finishes. The last
// argument names each test after its row, so the names must be unique and plain letters or digits.
INSTANTIATE_TEST_SUITE_P(Cases, TweenClock,
                         ::testing::Values(ClockCase{"Scaled", false, 1.0f, 0.5},
                                           ClockCase{"ScaledWhilePaused", false, 0.01f, 50.0},
                                           ClockCase{"UnscaledWhilePaused", true, 0.01f, 0.5},
                                           ClockCase{"ScaledInSlowMotion", false, 0.5f, 1.0}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TheLaterOfTwoTweensOnOnePropertyWritesLast) {
  // The club door: opened, then closed while the opening still runs.
  int opened = 0, closed = 0;
  Tween::LocalMoveX(Door(), 2.0f, 1.0f).OnComplete([&] { ++opened; });
  world.RunFor(0.5);
  const float halfOpen = Door().localPosition().x;
  // The opening runs until 1.0 and the closing from 0.5 to 1.5, so for half a second both write x
  // in each frame. The tween made later writes last, and its value is the one that stays.
  Tween::LocalMoveX(Door(), 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++closed; });
  world.RunFor(0.25);
  EXPECT_LT(Door().localPosition().x, halfOpen) << "the closing slide is in charge";
  world.RunFor(0.3);  // the opening slide has finished and written 2 before the closing one wrote
  EXPECT_EQ(opened, 1);
  EXPECT_LT(Door().localPosition().x, halfOpen);
  // At 1.05 seconds the linear closing has used 0.55 of its second, so roughly 45 percent of its
  // starting distance is left.
  EXPECT_GT(Door().localPosition().x, 0.0f);
  world.RunFor(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Door().localPosition().x, 0.0f);
}

TEST_F(TweenTest, ChainedInCompletionLikeTheCoinPulse) {
  Transform& coins = Door();
  std::vector<std::string> log;
  Tween::Scale(coins, 1.2f, 0.2f).OnComplete([&] {
    log.push_back("up");
    // Started from inside a completion, so the engine must cope with a new tween being added while
    // it is updating the others.
    Tween::Scale(coins, 1.0f, 0.3f).OnComplete([&] { log.push_back("down"); });
  });
  world.RunFor(0.21);
  EXPECT_EQ(log, (std::vector<std::string>{"up"}));
  // The first tween ended at 0.2 and the second may already have shrunk the scale a little, hence
  // the tolerance.
  EXPECT_NEAR(coins.localScale().x, 1.2f, 0.01f);
  world.RunFor(0.35);
  EXPECT_EQ(log, (std::vector<std::string>{"up", "down"}));
  EXPECT_EQ(coins.localScale().x, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
  int completions = 0;
  // The handle is kept to show that it can still be asked once the target is gone, and then says
  // that the tween is not active.
  Tween t = Tween::LocalMove(Door(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  world.RunFor(0.3);
  Destroy(door);
  world.RunFor(1.5);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartValueAndYoyoComesBack) {
  Door().SetLocalPosition({1, 0, 0});
  int completions = 0;
  // Waits until 0.5, goes out until 1.0 and comes back until 1.5. The two loops are one trip each
  // way, and the completion runs once after both.
  Tween::LocalMoveX(Door(), 3.0f, 0.5f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Door().SetLocalPosition({2, 0, 0});  // the start value is read when the delay is over
  world.RunFor(0.45);
  EXPECT_EQ(Door().localPosition().x, 2.0f);
  world.RunFor(0.55);
  EXPECT_NEAR(Door().localPosition().x, 3.0f, 0.05f);
  world.RunFor(0.6);
  EXPECT_EQ(completions, 1);
  // Comes back to 2, the value read after the delay, and not to the 1 the door had when the tween
  // was made.
  EXPECT_EQ(Door().localPosition().x, 2.0f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
  int completions = 0;
  Tween a = Tween::LocalMoveY(Door(), 4.0f, 1.0f).OnComplete([&] { ++completions; });
  world.RunFor(0.2);
  // Without an argument the tween stops where it is and its completion is not run.
  a.Kill();
  const float stopped = Door().localPosition().y;
  world.RunFor(1.0);
  EXPECT_EQ(Door().localPosition().y, stopped);
  EXPECT_EQ(completions, 0);
  Tween b = Tween::LocalMoveY(Door(), 6.0f, 1.0f).OnComplete([&] { ++completions; });
  world.Step();
  // With true it jumps to the end value and runs the completion. The second call finds a finished
  // tween and must not run it again, so the count stays at 1.
  b.Kill(true);
  b.Kill(true);
  EXPECT_EQ(Door().localPosition().y, 6.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UiPropertiesReachTheirEndValues) {
  auto* canvas = GameObject::CreateWith<RectTransform>("canvas");
  canvas->AddComponent<Canvas>();
  auto* panel = GameObject::CreateWith<RectTransform>("notification", &canvas->transform());
  // The cast holds because CreateWith made the panel with a RectTransform as its transform.
  auto& rt = static_cast<RectTransform&>(panel->transform());
  rt.SetAnchoredPosition({15, 60});
  auto* group = panel->AddComponent<CanvasGroup>();
  Tween::AnchorPosY(rt, -40.0f, 0.4f);
  Tween::Fade(*group, 0.0f, 0.4f);
  world.RunFor(0.5);
  EXPECT_EQ(rt.anchoredPosition().y, -40.0f);
  // Only y was tweened, so x must keep the 15 it was given although both belong to one position.
  EXPECT_EQ(rt.anchoredPosition().x, 15.0f);
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Goes through the curves by their numeric values, so it needs them to be consecutive, and a
  // curve declared after InOutBounce would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    // Catches a curve that returns 1 at the very end but whose formula leads elsewhere: a jump of
    // more than 0.05 in the last thousandth fails.
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1.0f, 0.05f) << e << " is continuous at its end";
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots";
}

}  // namespace
