#pragma once
// Seeded reordering of the per-format project lists. The generator is fixed (mt19937, whose output
// the language pins down) and the bounded draw is our own, so one seed gives one order everywhere.
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace PelkoLabs::PelkoAds {

class PelkoUtils {
 public:
  template <class List>
  static void Swap(List& list, int i, int j) {
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }

  // Fisher-Yates from the front: position i takes a uniform pick of positions i..count-1.
  template <class List>
  static void Shuffle(List& list, int seed) {
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) Swap(list, i, i + static_cast<int>(Below(generator, count - i)));
  }

 private:
  // Uniform in [0, bound) by rejection, free of modulo bias.
  static std::uint32_t Below(std::mt19937& generator, int bound) {
    const auto n = static_cast<std::uint32_t>(bound);
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    std::uint32_t draw;
    do draw = static_cast<std::uint32_t>(generator());
    while (draw >= limit);
    return draw % n;
  }
};

}  // namespace PelkoLabs::PelkoAds
