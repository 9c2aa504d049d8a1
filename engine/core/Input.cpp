/*
 * Turns device events into input that stays steady for a frame. Setters for keys, buttons and the
 * mouse position write to pending copies, which BeginFrame makes current after saving the previous
 * ones; pressed and released edges come from comparing the two. Touches and axis overrides skip
 * this step and take effect at once. EndFrame ages the touches, and the static Input functions
 * read the current world's state.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// The usual keyboard-axis feel: ramps at 3 units per second, falls back at 3, snaps on reversal.
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;

// With dt 0.1 a step is 0.3: from 0 towards 1 gives 0.3, and from 0.5 towards 0 gives 0.2. From
// 0.5 towards -1 the value first snaps to 0 and ends at -0.3.
float SmoothTowards(float current, float target, float dt) {
  if (target != 0.0f && current != 0.0f && (target > 0) != (current > 0)) current = 0.0f;  // snap
  const float rate = target != 0.0f ? kSensitivity : kGravity;
  return Mathf::MoveTowards(current, target, rate * dt);
}
}  // namespace

// Only the last state set before BeginFrame counts: a key pressed and released between two frames
// is not seen.
void InputState::SetKey(KeyCode key, bool down) { nextKeys_[Index(key)] = down; }
void InputState::SetMousePosition(Vector2 p) { nextMousePosition_ = p; }
void InputState::SetMouseButton(int button, bool down) {
  // Buttons outside 0 to 2 are ignored, which keeps the index within the array.
  if (Valid(button)) nextMouse_[static_cast<std::size_t>(button)] = down;
}

void InputState::SetAxisOverride(const std::string& axis, float value) {
  for (auto& [name, v] : overrides_)
    if (name == axis) {
      v = value;
      return;
    }
  overrides_.emplace_back(axis, value);
}

void InputState::ClearAxisOverrides() { overrides_.clear(); }

// Keys and buttons read as held until the next BeginFrame, which then reports them as released for
// one frame. Touches and overrides vanish at once.
void InputState::ReleaseAll() {
  nextKeys_.fill(false);
  nextMouse_.fill(false);
  touches_.clear();
  overrides_.clear();
}

float InputState::Override(const std::string& axis) const {
  for (const auto& [name, v] : overrides_)
    if (name == axis) return v;
  return 0.0f;
}

// Two keys for the same direction count once, and opposite directions cancel: D with the right
// arrow gives 1, A with D gives 0.
float InputState::RawKeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) const {
  float v = 0.0f;
  if (GetKey(pos1) || GetKey(pos2)) v += 1.0f;
  if (GetKey(neg1) || GetKey(neg2)) v -= 1.0f;
  return v;
}

// Mouse axes are a tenth of the frame's movement and are not clamped: 25 units give 2.5. Key axes
// stay within -1 to 1, so D held with an override of 0.5 still gives 1. An unknown name yields
// just its clamped override, or 0.
float InputState::GetAxisRaw(const std::string& axis) const {
  float v = 0.0f;
  if (axis == "Horizontal") v = RawKeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
  else if (axis == "Vertical") v = RawKeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
  else if (axis == "Mouse X") return mouseDelta().x * 0.1f + Override(axis);
  else if (axis == "Mouse Y") return mouseDelta().y * 0.1f + Override(axis);
  return Mathf::Clamp(v + Override(axis), -1.0f, 1.0f);
}

// The override is added after smoothing, so a scripted value acts in full at once instead of
// ramping up.
float InputState::GetAxis(const std::string& axis) const {
  if (axis == "Horizontal") return Mathf::Clamp(smoothH_ + Override(axis), -1.0f, 1.0f);
  if (axis == "Vertical") return Mathf::Clamp(smoothV_ + Override(axis), -1.0f, 1.0f);
  return GetAxisRaw(axis);
}

void InputState::BeginFrame(float dt) {
  // Each previous copy must be saved before its current value is overwritten, or the two would
  // match and no press, release or mouse movement would show.
  prevKeys_ = keys_;
  keys_ = nextKeys_;
  prevMouse_ = mouse_;
  mouse_ = nextMouse_;
  prevMousePosition_ = mousePosition_;
  mousePosition_ = nextMousePosition_;
  frameText_ = std::move(pendingText_);
  // A moved-from string has no guaranteed content, so it is emptied before new text is appended.
  pendingText_.clear();
  // Reads keys_, so it must follow the copy above to react to this frame's keys.
  smoothH_ = SmoothTowards(smoothH_, RawKeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow), dt);
  smoothV_ = SmoothTowards(smoothV_, RawKeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow), dt);
}

// Runs after the game has read the frame, so an ended touch can be seen once before it is dropped.
void InputState::EndFrame() {
  // Touches that ended are gone by the next frame; the others are stationary until moved.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

InputState* Input::State() {
  World* w = World::CurrentOrNull();
  return w ? &w->input() : nullptr;
}

bool Input::GetKey(KeyCode k) { return State() && State()->GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return State() && State()->GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return State() && State()->GetKeyUp(k); }
bool Input::GetMouseButton(int b) { return State() && State()->GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return State() && State()->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return State() && State()->GetMouseButtonUp(b); }
Vector2 Input::mousePosition() { return State() ? State()->mousePosition() : Vector2{}; }
int Input::touchCount() { return State() ? State()->touchCount() : 0; }
// With a world, an index outside 0 to touchCount() - 1 throws std::out_of_range; without one, any
// index gives a default Touch.
Touch Input::GetTouch(int index) { return State() ? State()->GetTouch(index) : Touch{}; }
std::string Input::inputString() { return State() ? State()->inputString() : std::string{}; }
float Input::GetAxis(const std::string& axis) { return State() ? State()->GetAxis(axis) : 0.0f; }
float Input::GetAxisRaw(const std::string& axis) { return State() ? State()->GetAxisRaw(axis) : 0.0f; }

}  // namespace engine
