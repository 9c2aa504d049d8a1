#pragma once
// A checking scanner over JSON text in its plain form, for reading records straight from the text
// (RecordPlainReader.h). Every call that meets something it does not take returns false: invalid JSON,
// but also valid forms it leaves to the JSON library (\u escapes, numbers beyond a double). What it
// accepts, the library accepts too and reads the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::record_detail {

// Length of the valid UTF-8 sequence at p (1-4), or 0 when it is not one: overlong forms,
// surrogates and code points beyond U+10FFFF are invalid.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end);

// A number as the JSON library holds it: an integer when written without fraction or exponent and
// within 64 bits (negative ones down to -2^63), a double otherwise.
struct PlainNumber {
  bool integer = false;
  bool negative = false;
  std::uint64_t magnitude = 0;  // of an integer
  double value = 0.0;           // the number as a double, as the library converts it
};

class PlainJson {
 public:
  explicit PlainJson(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  void SkipSpace();
  bool AtEnd() const { return p_ == end_; }
  // Consumes c when it is next.
  bool Take(char c);
  // Consumes "true", "false" or "null" when it is next.
  bool Literal(std::string_view word);
  // An object key without escapes, viewed in the text.
  bool Key(std::string_view& key);
  bool String(std::string& out);
  bool Number(PlainNumber& out);
  // Any value; objects and arrays opened deeper than maxDepth are not taken.
  bool SkipValue(int depth, int maxDepth);

 private:
  bool ScanString(std::string* out);
  bool SkipContainer(char close, bool keyed, int depth, int maxDepth);

  const char* p_;
  const char* end_;
};

}  // namespace engine::record_detail
