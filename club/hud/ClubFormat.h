#pragma once
// How the HUD writes amounts: coins and prices with at least two digits (5 -> "05", 25000 -> "25000"),
// prices behind a dollar sign ("$500").
#include <string>

class ClubFormat {
 public:
  static std::string Coins(int coins);
  static std::string Price(int price);
};
