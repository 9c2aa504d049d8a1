#pragma once
// "aa:bb" with each part at least two digits, as the level timer and the day clock show them.
#include <cstdio>
#include <string>

namespace PelkoLabs::Tobok::Controllers {

inline std::string ClockText(long long first, long long second) {
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld", first, second);
  return text;
}

}  // namespace PelkoLabs::Tobok::Controllers
