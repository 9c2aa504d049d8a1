#pragma once
// One seedable global source (--seed). Integer ranges exclude the upper bound; float ranges
// include it.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // [min, max); min when max <= min.
  static int Range(int min, int max);
  // [min, max].
  static float Range(float min, float max);
  // [0, 1].
  static float value();
};

}  // namespace engine
