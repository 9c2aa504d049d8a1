/*
 * Turns whole amounts into HUD text, with Price building on Coins.
 */
#include "club/hud/ClubFormat.h"

#include <cstdio>

std::string ClubFormat::Coins(int coins) {
  // The longest 32-bit value, -2147483648, takes 12 bytes with its terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", coins);
  return buf;
}

std::string ClubFormat::Price(int price) { return "$" + Coins(price); }
