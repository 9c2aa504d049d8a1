// The frame-rate counter reads real frame rates, whatever the time scale, and shows nothing while
// disabled.
#include <gtest/gtest.h>

#include "engine/rendering/FrameRateCounter.h"
#include "tests/support/WorldFixture.h"

using engine::FrameRateCounter;

namespace {

class FrameRateCounterTest : public gc_test::WorldTest {
 protected:
  FrameRateCounter* Make() { return engine::GameObject::Create("FPS")->AddComponent<FrameRateCounter>(); }
};

TEST_F(FrameRateCounterTest, ReadsTheFrameRateOfTheLastInterval) {
  struct Case {
    double step;
    float fps;
    const char* label;
  };
  // The steps give the expected labels directly: 1/60 s is 16.7 ms a frame, and 1/30 s is 33.3 ms.
  for (const Case& c : {Case{1.0 / 60, 60, "60 FPS (16.7 ms)"}, Case{1.0 / 30, 30, "30 FPS (33.3 ms)"}}) {
    FrameRateCounter* counter = Make();
    world.Step();  // Start
    world.RunFor(1.0, c.step);
    EXPECT_NEAR(counter->framesPerSecond(), c.fps, 0.5f);
    EXPECT_EQ(counter->label(), c.label);
    // Removed at once, so the next case starts without the counter that was measuring at the other
    // step.
    engine::DestroyImmediate(&counter->gameObject());
  }
}

TEST_F(FrameRateCounterTest, APausedGameStillShowsTheRealRate) {
  FrameRateCounter* counter = Make();
  // At this scale a frame of 1/60 s moves scaled time by only 1/6000 s, so a rate taken from
  // scaled time would read about 6000 instead of 60.
  engine::Time::SetTimeScale(0.01f);
  world.RunFor(1.0);
  EXPECT_NEAR(counter->framesPerSecond(), 60.0f, 0.5f);
}

TEST_F(FrameRateCounterTest, DisabledModeShowsNothingAndTheWindowFindsTheLiveCounter) {
  EXPECT_EQ(FrameRateCounter::current(), nullptr);
  FrameRateCounter* counter = Make();
  EXPECT_EQ(counter->label(), "") << "no reading yet";
  world.RunFor(1.0);
  EXPECT_EQ(FrameRateCounter::current(), counter);
  counter->displayMode = FrameRateCounter::DisplayMode::Disabled;
  EXPECT_EQ(counter->label(), "");
  // The disabled mode only empties the label; it is with the object inactive that the lookup has
  // to come back empty.
  counter->gameObject().SetActive(false);
  EXPECT_EQ(FrameRateCounter::current(), nullptr);
}

}  // namespace
