#pragma once
// The window's drawable size in pixels (origin bottom-left). The window sets it; headless runs
// keep the default 1280 x 720.
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
