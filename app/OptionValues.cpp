/*
 * Turns option text into numbers with std::from_chars, which ignores the locale and skips no
 * leading blanks, and gives nothing unless the whole text was used.
 */
#include "app/OptionValues.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

template <class T>
std::optional<T> Whole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "12abc" parses as 12 with ptr short of end, so the ptr test refuses it; a number too large for
  // T shows in ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<long long> ParseWhole(const std::string& text, long long lo, long long hi) {
  const auto value = Whole<long long>(text);
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return value;
}

std::optional<unsigned long long> ParseUnsigned(const std::string& text) { return Whole<unsigned long long>(text); }

std::optional<double> ParseReal(const std::string& text, double lo, double hi) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "nan" and "inf", and NaN would slip through both range comparisons.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < lo || value > hi)
    return std::nullopt;
  return value;
}

std::string ExpectedMessage(const std::string& option, const std::string& what, const std::string& text) {
  return option + ": expected " + what + ", got '" + text + "'";
}

}  // namespace app
