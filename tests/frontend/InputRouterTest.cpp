// Window events reach the engine's input: positions in drawable pixels, quick clicks kept whole,
// fingers numbered like a phone's, typed text and held Backspace, quitting.
#include <gtest/gtest.h>

#include <deque>

#include "frontend/input/InputRouter.h"
#include "tests/support/WorldFixture.h"

using engine::KeyCode;
using engine::TouchPhase;
using frontend::InputRouter;
using frontend::WindowEvent;
using Type = frontend::WindowEvent::Type;

namespace {

// What the game sees of the touches during a frame (the engine ages them at its end).
struct TouchProbe : engine::Component {
  // A copy taken during the frame, since the engine's own list has already moved on when Step
  // returns.
  std::vector<engine::Touch> seen;
  void Update() override { seen = engine::Input::State()->touches(); }
};

class InputRouterTest : public gc_test::WorldTest {
 protected:
  // A 640 x 360 point window on a high-DPI screen: 1280 x 720 drawable pixels.
  void SetUp() override {
    // Two drawable pixels per point each way, the factor behind the expected positions below.
    router.SetWindowGeometry(640, 360, 1280, 720);
    probe = engine::GameObject::Create("probe")->AddComponent<TouchProbe>();
  }

  // Runs one frame: new events join the queue behind those left over, the router takes what fits
  // this frame, then the world steps. Calling it with no events still delivers what an earlier
  // frame held back.
  void Frame(std::deque<WindowEvent> add = {}) {
    for (auto& e : add) pending.push_back(e);
    router.Feed(pending, world);
    world.Step();
  }
  // Position in window points, with y counted from the top edge.
  static WindowEvent Mouse(Type t, float x, float y, int button = 0) {
    WindowEvent e;
    e.type = t, e.x = x, e.y = y, e.button = button;
    return e;
  }
  static WindowEvent Key(Type t, KeyCode k, bool repeat = false) {
    WindowEvent e;
    e.type = t, e.key = k, e.repeat = repeat;
    return e;
  }
  // Position as a fraction of the window, 0 to 1, unlike the mouse's points.
  static WindowEvent Finger(Type t, std::int64_t id, float x, float y) {
    WindowEvent e;
    e.type = t, e.fingerId = id, e.x = x, e.y = y;
    return e;
  }
  const engine::InputState& in() { return world.input(); }

  std::size_t touchCount() const { return probe->seen.size(); }
  // Uses at(), so a missing touch throws and fails the test instead of reading past the end.
  const engine::Touch& touch(std::size_t i) const { return probe->seen.at(i); }

  InputRouter router;
  std::deque<WindowEvent> pending;
  TouchProbe* probe = nullptr;
};

// x is 10 * 2 = 20, and y is flipped: 720 - 20 * 2 = 680. The window's top right corner becomes
// (1280, 720).
TEST_F(InputRouterTest, MousePositionsBecomeDrawablePixelsFromTheBottomLeft) {
  Frame({Mouse(Type::MouseMove, 10, 20)});
  EXPECT_EQ(in().mousePosition(), (engine::Vector2{20, 680}));
  Frame({Mouse(Type::MouseMove, 640, 0)});
  EXPECT_EQ(in().mousePosition(), (engine::Vector2{1280, 720}));
}

// Taking both events at once would leave the game no frame with the button down. The release is
// held for the second frame, and the move behind it waits too, so order is kept: x is 200 first,
// then 600.
TEST_F(InputRouterTest, AClickBetweenTwoFramesIsAPressThenARelease) {
  Frame({Mouse(Type::MouseDown, 100, 100), Mouse(Type::MouseUp, 100, 100), Mouse(Type::MouseMove, 300, 100)});
  EXPECT_TRUE(in().GetMouseButtonDown(0));
  EXPECT_EQ(in().mousePosition(), (engine::Vector2{200, 520})) << "later events wait with the release";
  Frame();
  EXPECT_TRUE(in().GetMouseButtonUp(0));
  EXPECT_EQ(in().mousePosition(), (engine::Vector2{600, 520}));
  EXPECT_TRUE(pending.empty());
}

TEST_F(InputRouterTest, RightButtonIsButtonOne) {
  Frame({Mouse(Type::MouseDown, 5, 5, 1)});
  EXPECT_TRUE(in().GetMouseButton(1));
  EXPECT_FALSE(in().GetMouseButton(0));
}

TEST_F(InputRouterTest, KeysFeedTheAxesAndEscape) {
  Frame({Key(Type::KeyDown, KeyCode::W), Key(Type::KeyDown, KeyCode::LeftArrow), Key(Type::KeyDown, KeyCode::Escape)});
  EXPECT_EQ(in().GetAxisRaw("Vertical"), 1.0f);
  EXPECT_EQ(in().GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_TRUE(in().GetKeyDown(KeyCode::Escape));
  // The release and the repeat arrive in the same frame. If the repeat counted as a press, W would
  // be held again and the axis would stay at 1.
  Frame({Key(Type::KeyUp, KeyCode::W), Key(Type::KeyDown, KeyCode::W, true)});
  EXPECT_EQ(in().GetAxisRaw("Vertical"), 0.0f) << "a repeat is not a new press";
}

// Three Backspace events leave two \b characters, one for each repeat, while the first press shows
// as GetKeyDown. The accented letter must come through as its two UTF-8 bytes.
TEST_F(InputRouterTest, TypedTextAndHeldBackspaceReachTheFrameText) {
  WindowEvent text;
  text.type = Type::Text;
  text.text = "Caf\xC3\xA9";
  Frame({text, Key(Type::KeyDown, KeyCode::Backspace), Key(Type::KeyDown, KeyCode::Backspace, true),
         Key(Type::KeyDown, KeyCode::Backspace, true)});
  EXPECT_EQ(in().inputString(), "Caf\xC3\xA9\b\b");
  EXPECT_TRUE(in().GetKeyDown(KeyCode::Backspace));
}

TEST_F(InputRouterTest, FingersGetTheLowestFreeIdAndPhases) {
  Frame({Finger(Type::FingerDown, 9001, 0.25f, 0.5f), Finger(Type::FingerDown, 42, 0.75f, 0.5f)});
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(touch(0).fingerId, 0);
  EXPECT_EQ(touch(1).fingerId, 1);
  EXPECT_EQ(touch(0).position, (engine::Vector2{320, 360}));
  EXPECT_EQ(touch(0).phase, TouchPhase::Began);
  // Finger 42 moves 0.05 of the width, 0.05 * 1280 = 64 pixels. The other finger has no event and
  // must still be listed, as Stationary.
  Frame({Finger(Type::FingerMove, 42, 0.8f, 0.5f)});
  EXPECT_EQ(touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(touch(1).phase, TouchPhase::Moved);
  EXPECT_NEAR(touch(1).deltaPosition.x, 64.0f, 1e-3f);
  Frame({Finger(Type::FingerUp, 9001, 0.25f, 0.5f)});
  EXPECT_EQ(touch(0).phase, TouchPhase::Ended);
  // The list index is not the finger id: finger 42 is now at index 0 with id 1, and the new finger
  // comes after it with the freed id 0.
  Frame({Finger(Type::FingerDown, 7, 0.1f, 0.1f)});
  ASSERT_EQ(touchCount(), 2);
  EXPECT_EQ(touch(1).fingerId, 0) << "the released id is taken again";
}

// The touch lives for two frames although both events came before the first, and it is gone in the
// third.
TEST_F(InputRouterTest, ATapBetweenTwoFramesBeginsThenEnds) {
  Frame({Finger(Type::FingerDown, 1, 0.5f, 0.5f), Finger(Type::FingerUp, 1, 0.5f, 0.5f)});
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(touch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(touchCount(), 1);
  EXPECT_EQ(touch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(touchCount(), 0);
}

// No KeyUp or MouseUp is sent here, so the release has to come from the focus event itself.
TEST_F(InputRouterTest, LosingFocusReleasesKeysAndButtons) {
  Frame({Key(Type::KeyDown, KeyCode::D), Mouse(Type::MouseDown, 1, 1, 1)});
  WindowEvent lost;
  lost.type = Type::FocusLost;
  Frame({lost});
  EXPECT_FALSE(in().GetKey(KeyCode::D));
  EXPECT_FALSE(in().GetMouseButton(1));
}

TEST_F(InputRouterTest, ClosingTheWindowRequestsQuit) {
  WindowEvent quit;
  quit.type = Type::Quit;
  Frame({quit});
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(world.exitCode(), 0);
}

}  // namespace
