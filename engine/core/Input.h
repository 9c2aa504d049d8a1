#pragma once
// Input devices as the game reads them. The window feeds this layer from its events; tests and
// the autoplay bot script it directly with the same calls, so both drive the real game.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow, Space, Return, Escape, Backspace, Tab, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Home, End, F1, F2, F3,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  // --- fed by the window, tests or the bot ---
  void SetKey(KeyCode key, bool down);
  void SetMousePosition(Vector2 p);
  void SetMouseButton(int button, bool down);
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void AddText(const std::string& text) { pendingText_ += text; }
  // Scripted axis values added to the keyboard's (the bot's virtual keys).
  void SetAxisOverride(const std::string& axis, float value);
  void ClearAxisOverrides();
  void ReleaseAll();

  // --- read by the game ---
  bool GetKey(KeyCode k) const { return keys_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return keys_[Index(k)] && !prevKeys_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return !keys_[Index(k)] && prevKeys_[Index(k)]; }
  bool GetMouseButton(int b) const { return Valid(b) && mouse_[b]; }
  bool GetMouseButtonDown(int b) const { return Valid(b) && mouse_[b] && !prevMouse_[b]; }
  bool GetMouseButtonUp(int b) const { return Valid(b) && !mouse_[b] && prevMouse_[b]; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseDelta() const { return mousePosition_ - prevMousePosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // Text typed this frame.
  const std::string& inputString() const { return frameText_; }
  // "Horizontal", "Vertical" (keys A/D, W/S and the arrows, smoothed), "Mouse X", "Mouse Y".
  float GetAxis(const std::string& axis) const;
  float GetAxisRaw(const std::string& axis) const;

  // --- frame loop ---
  void BeginFrame(float unscaledDeltaTime);
  void EndFrame();

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  static bool Valid(int b) { return b >= 0 && b < 3; }
  float RawKeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) const;
  float Override(const std::string& axis) const;

  std::array<bool, kKeys> keys_{};
  std::array<bool, kKeys> prevKeys_{};
  std::array<bool, kKeys> nextKeys_{};
  std::array<bool, 3> mouse_{};
  std::array<bool, 3> prevMouse_{};
  std::array<bool, 3> nextMouse_{};
  Vector2 mousePosition_;
  Vector2 nextMousePosition_;
  Vector2 prevMousePosition_;
  std::vector<Touch> touches_;
  std::string pendingText_;
  std::string frameText_;
  float smoothH_ = 0.0f, smoothV_ = 0.0f;
  std::vector<std::pair<std::string, float>> overrides_;
};

// Static facade over the current world's input.
class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static Vector2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static std::string inputString();
  static float GetAxis(const std::string& axis);
  static float GetAxisRaw(const std::string& axis);
  static InputState* State();
};

}  // namespace engine
