#pragma once
// The game's SDL window with its OpenGL 3.3 core context. Resizable and high-DPI aware: the
// drawable size (real pixels) may be larger than the window size (points).
#include <deque>
#include <memory>
#include <string>

#include "frontend/input/WindowEvent.h"

struct SDL_Window;

namespace frontend {

class Window {
 public:
  // nullptr and the reason in `error` when no window or no GL 3.3 core context can be had.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Appends the pending events; true when the drawable size changed since the last call.
  bool PollEvents(std::deque<WindowEvent>& out);
  void Swap();
  // Off for timing runs; on, adaptive sync where the driver has it, else plain sync.
  void SetVSync(bool on);
  void SetTextInput(bool on);

  int width() const { return width_; }  // points
  int height() const { return height_; }
  int drawableWidth() const { return drawableW_; }  // pixels
  int drawableHeight() const { return drawableH_; }
  float dpi() const;
  std::string driverDescription() const;

 private:
  Window() = default;
  void UpdateSizes();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0, drawableW_ = 0, drawableH_ = 0;
  bool textInput_ = false;
};

}  // namespace frontend
