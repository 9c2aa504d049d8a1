/*
 * Draws integers and floats from one shared engine, so the seed and the order of calls together
 * decide the numbers.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(0x6761'6d69'6e67ULL);
  return engine;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // This distribution includes both its ends, so Range(0, 3) draws 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

float Random::value() {
  // 24 bits over [0, 2^24 - 1] so that both ends are reachable.
  const auto bits = static_cast<std::uint32_t>(Engine()() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
