/*
 * Turns queued window events into the input state the engine reads for one frame. Feed resets the
 * change lists and retires ended touches, then passes events to Apply in order until Collides
 * finds a second change of one key, button or finger. Apply fills the lists that Collides checks,
 * while fingerIds_ and touches_ carry fingers from frame to frame. Positions are scaled as they
 * are applied, so the window geometry must be set before Feed.
 */
#include "frontend/input/InputRouter.h"

#include <algorithm>

namespace frontend {
namespace {

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Sizes are held at 1 or more so that ToDrawable never divides by zero.
void InputRouter::SetWindowGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowW_ = static_cast<float>(std::max(1, windowWidth));
  windowH_ = static_cast<float>(std::max(1, windowHeight));
  drawableW_ = static_cast<float>(std::max(1, drawableWidth));
  drawableH_ = static_cast<float>(std::max(1, drawableHeight));
}

// With a 1280 x 720 window and a 2560 x 1440 drawable, (100, 50) becomes (200, 1340): y is scaled
// first, then flipped.
engine::Vector2 InputRouter::ToDrawable(float windowX, float windowY) const {
  const float sx = drawableW_ / windowW_, sy = drawableH_ / windowH_;
  return {windowX * sx, drawableH_ - windowY * sy};
}

// Moves, typed text and key repeats pass freely, since they hold no press or release that could be
// lost.
bool InputRouter::Collides(const WindowEvent& e) const {
  switch (e.type) {
    case WindowEvent::Type::KeyDown:
    case WindowEvent::Type::KeyUp:
      return !e.repeat && Contains(keysChanged_, e.key);
    case WindowEvent::Type::MouseDown:
    case WindowEvent::Type::MouseUp:
      return Contains(buttonsChanged_, e.button);
    case WindowEvent::Type::FingerDown:
    case WindowEvent::Type::FingerUp:
      return Contains(fingersChanged_, e.fingerId);
    default:
      return false;
  }
}

int InputRouter::TouchIdFor(std::int64_t fingerId) {
  if (auto it = fingerIds_.find(fingerId); it != fingerIds_.end()) return it->second;
  // The lowest id neither held by a finger nor still reported as ended this frame.
  auto taken = [&](int id) {
    return std::any_of(fingerIds_.begin(), fingerIds_.end(), [id](const auto& p) { return p.second == id; }) ||
           std::any_of(touches_.begin(), touches_.end(), [id](const engine::Touch& t) { return t.fingerId == id; });
  };
  // If fingers hold 0 and 1 and the first lifts, one landing in the same frame gets 2, as the
  // ended touch still reports 0; after the next Feed it would get 0.
  int id = 0;
  while (taken(id)) ++id;
  fingerIds_[fingerId] = id;
  return id;
}

void InputRouter::Apply(const WindowEvent& e, engine::World& world) {
  engine::InputState& in = world.input();
  switch (e.type) {
    case WindowEvent::Type::Quit:
      world.RequestQuit(0);
      break;
    case WindowEvent::Type::KeyDown:
      if (e.repeat) {
        // Held Backspace keeps erasing in a text field, as desktop text boxes do.
        if (e.key == engine::KeyCode::Backspace) in.AddText("\b");
        break;
      }
      in.SetKey(e.key, true);
      keysChanged_.push_back(e.key);
      break;
    case WindowEvent::Type::KeyUp:
      in.SetKey(e.key, false);
      keysChanged_.push_back(e.key);
      break;
    case WindowEvent::Type::Text:
      in.AddText(e.text);
      break;
    case WindowEvent::Type::MouseMove:
      in.SetMousePosition(ToDrawable(e.x, e.y));
      break;
    case WindowEvent::Type::MouseDown:
    case WindowEvent::Type::MouseUp:
      in.SetMousePosition(ToDrawable(e.x, e.y));
      in.SetMouseButton(e.button, e.type == WindowEvent::Type::MouseDown);
      buttonsChanged_.push_back(e.button);
      break;
    case WindowEvent::Type::FingerDown: {
      engine::Touch t;
      t.fingerId = TouchIdFor(e.fingerId);
      t.position = {e.x * drawableW_, (1.0f - e.y) * drawableH_};
      t.phase = engine::TouchPhase::Began;
      // A second down for a finger still in fingerIds_ gets its old id back, so the earlier touch
      // is dropped to keep one entry per id.
      touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                    [&](const engine::Touch& o) { return o.fingerId == t.fingerId; }),
                     touches_.end());
      touches_.push_back(t);
      fingersChanged_.push_back(e.fingerId);
      break;
    }
    case WindowEvent::Type::FingerMove:
    case WindowEvent::Type::FingerUp: {
      auto id = fingerIds_.find(e.fingerId);
      if (id == fingerIds_.end()) break;  // a finger that went down before the window saw it
      for (engine::Touch& t : touches_) {
        if (t.fingerId != id->second) continue;
        const engine::Vector2 p{e.x * drawableW_, (1.0f - e.y) * drawableH_};
        // Several moves in a frame add up: x going from 10 to 15 to 12 leaves a delta of 5 - 3 =
        // 2.
        t.deltaPosition = t.deltaPosition + (p - t.position);
        t.position = p;
        // A new finger that also moves stays Began this frame, or the engine would miss its start.
        if (e.type == WindowEvent::Type::FingerUp)
          t.phase = engine::TouchPhase::Ended;
        else if (t.phase != engine::TouchPhase::Began)
          t.phase = engine::TouchPhase::Moved;
      }
      // Unmapped only after the loop, which still reads the id; the touch itself stays as Ended
      // until the next Feed.
      if (e.type == WindowEvent::Type::FingerUp) {
        fingersChanged_.push_back(e.fingerId);
        fingerIds_.erase(id);
      }
      break;
    }
    case WindowEvent::Type::FocusLost:
      // Keys released while another window had the focus would otherwise stay down.
      for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k)
        in.SetKey(static_cast<engine::KeyCode>(k), false);
      for (int b = 0; b < 3; ++b) in.SetMouseButton(b, false);
      break;
    case WindowEvent::Type::Minimized:
      // The flag lets only real changes through, so a repeated Minimized does not pause twice.
      if (!minimized_) world.SendApplicationPause(true);
      minimized_ = true;
      break;
    case WindowEvent::Type::Restored:
      if (minimized_) world.SendApplicationPause(false);
      minimized_ = false;
      break;
  }
}

void InputRouter::Feed(std::deque<WindowEvent>& pending, engine::World& world) {
  // With the lists empty the first waiting event cannot collide, so an event held back last frame
  // gets through now.
  keysChanged_.clear();
  buttonsChanged_.clear();
  fingersChanged_.clear();
  // Last frame's ended touches are gone; the others rest until they move.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const engine::Touch& t) {
                                  return t.phase == engine::TouchPhase::Ended ||
                                         t.phase == engine::TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (engine::Touch& t : touches_) {
    t.phase = engine::TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  while (!pending.empty()) {
    // Stops instead of skipping, to keep the order: of A down, A up, B down, this frame takes the
    // first and the other two wait.
    if (Collides(pending.front())) break;
    Apply(pending.front(), world);
    pending.pop_front();
  }
  world.input().SetTouches(touches_);
}

}  // namespace frontend
