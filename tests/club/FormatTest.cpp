// Coin and price texts of the HUD.
#include <gtest/gtest.h>

#include "club/hud/ClubFormat.h"

namespace {

// Checks the zero-padded amounts: 7 becomes 07, and $07 as a price.
struct FormatCase {
  int amount;
  const char* coins;
  const char* price;
};

TEST(ClubFormatTest, AmountsHaveAtLeastTwoDigits) {
  // The minus sign counts towards the two places, so -5 gets no zero, and the largest int must
  // come through whole.
  const FormatCase cases[] = {
      {0, "00", "$00"},     {7, "07", "$07"},           {5, "05", "$05"},  {25, "25", "$25"},
      {500, "500", "$500"}, {25000, "25000", "$25000"}, {-5, "-5", "$-5"}, {2147483647, "2147483647", "$2147483647"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClubFormat::Coins(c.amount), c.coins) << c.amount;
    EXPECT_EQ(ClubFormat::Price(c.amount), c.price) << c.amount;
  }
}

}  // namespace
