#pragma once
// The window's drawable size in pixels (origin bottom-left). The window sets it; headless runs
// keep the default 1280 x 720.
#include <cstdint>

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
  // Changes whenever a resolution change takes effect (for caches of screen-dependent layout).
  static std::uint64_t version() { return version_; }

 private:
  static inline std::uint64_t version_ = 1;
};

}  // namespace engine
