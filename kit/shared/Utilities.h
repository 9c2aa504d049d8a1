#pragma once
#include <string>

namespace PelkoLabs::Shared {

class Utilities {
 public:
  // "mm:ss", each part at least two digits: 75 -> "01:15", 6000 -> "100:00". A negative count (a
  // countdown that overran) shows as "00:00".
  static std::string SecondsToMinutes(int seconds);
};

}  // namespace PelkoLabs::Shared
