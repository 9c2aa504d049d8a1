/*
 * Pins down the seeded in-place list shuffle and the two-index swap: one seed must give one
 * repeatable order, seeds together must spread elements evenly, and tiny lists must pass through
 * unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "crosspromo/PelkoUtils.h"

namespace PelkoLabs::PelkoAds {
namespace {

// Takes the list by value, so the in-place shuffle works on a copy and a caller can reuse its own
// list for the next seed.
std::vector<int> Shuffled(std::vector<int> list, int seed) {
  PelkoUtils::Shuffle(list, seed);
  return list;
}

TEST(PelkoUtils, ShuffleIsAPermutationFixedBySeed) {
  std::vector<int> list(10);
  std::iota(list.begin(), list.end(), 0);
  for (int seed : {1, 2, 6, 10, 12345}) {
    const std::vector<int> once = Shuffled(list, seed);
    EXPECT_EQ(once, Shuffled(list, seed)) << seed;
    EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), list.begin())) << seed;
  }
  EXPECT_NE(Shuffled(list, 1), Shuffled(list, 6));
}

TEST(PelkoUtils, ShuffleDrawsEveryPositionUniformly) {
  // Over many seeds each element lands in each position about equally often.
  constexpr int kSeeds = 6000;
  int counts[3][3] = {};
  for (int seed = 0; seed < kSeeds; ++seed) {
    const std::vector<int> s = Shuffled({0, 1, 2}, seed);
    for (int pos = 0; pos < 3; ++pos) ++counts[s[static_cast<std::size_t>(pos)]][pos];
  }
  // A fair shuffle puts each element in each place about 2000 times out of 6000; the tolerance
  // allows 1700 to 2300.
  for (auto& row : counts)
    for (int n : row) EXPECT_NEAR(n, kSeeds / 3, kSeeds / 20);
}

TEST(PelkoUtils, EmptyAndSingleListsStayAsTheyAre) {
  EXPECT_EQ(Shuffled({}, 3), std::vector<int>{});
  EXPECT_EQ(Shuffled({7}, 3), std::vector<int>{7});
}

TEST(PelkoUtils, SwapExchangesTwoElements) {
  std::vector<int> list = {1, 2, 3};
  PelkoUtils::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace PelkoLabs::PelkoAds
