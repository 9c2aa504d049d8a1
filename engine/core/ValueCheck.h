#pragma once
// Checks values read from a file against the range the game can run with. A value outside it
// (NaN included) is refused: one error naming the file and the key, and the default takes its place.
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

#include "engine/core/Debug.h"

namespace engine {

class ValueCheck {
 public:
  explicit ValueCheck(std::string file) : file_(std::move(file)) {}

  // Keeps `value` when it lies in lo..hi (both included); otherwise logs and sets `fallback`.
  template <class T>
  bool Range(T& value, T lo, T hi, T fallback, const std::string& key) {
    bool ok = lo <= value && value <= hi;  // false for NaN
    if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
    if (ok) return true;
    Refuse(key, "must be " + Text(lo) + " to " + Text(hi) + ", got " + Text(value) + "; using " + Text(fallback));
    value = fallback;
    return false;
  }

  // Logs a refusal worded by the caller: "<file>: <key> <why>".
  void Refuse(const std::string& key, const std::string& why) {
    ++refused_;
    Debug::LogError(file_ + ": " + key + " " + why);
  }

  int refused() const { return refused_; }

  template <class T>
  static std::string Text(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
      return text;
    } else {
      return std::to_string(value);
    }
  }

 private:
  std::string file_;
  int refused_ = 0;
};

}  // namespace engine
