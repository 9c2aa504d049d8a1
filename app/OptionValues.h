#pragma once
// Reading the command line's numbers and names: the whole text must be the value, within its range,
// or the error says which option wanted what ("--seconds: expected a number of seconds >= 0, got
// 'abc'"). CLI11's own checks print the largest double in full and call a word out of range.
#include <optional>
#include <string>

namespace app {

// A whole number in lo..hi; nothing when the text is not one.
std::optional<long long> ParseWhole(const std::string& text, long long lo, long long hi);
// Any 64-bit unsigned number (a seed).
std::optional<unsigned long long> ParseUnsigned(const std::string& text);
// A finite decimal number in lo..hi (NaN and infinities are not).
std::optional<double> ParseReal(const std::string& text, double lo, double hi);

// "--name: expected <what>, got '<text>'".
std::string ExpectedMessage(const std::string& option, const std::string& what, const std::string& text);

}  // namespace app
