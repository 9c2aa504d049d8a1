/*
 * Walks one cursor, p_, forward over a JSON text and checks the grammar on the way, without
 * building a tree. A method that returns true leaves the cursor just past what it took. After a
 * false it may stand partway through a token, so the caller has to give up the whole text rather
 * than go on from there. SkipValue and SkipContainer call each other for nested values. Tokens are
 * expected to start right at the cursor, so whitespace has to be skipped between them.
 */
#include "engine/core/PlainJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::record_detail {

// p must be before end, since the first byte is read before any length test.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = p[0];
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // The narrowed second byte keeps out E0 9F BF (U+07FF, which fits two bytes), ED A0 80 (the
    // surrogate U+D800) and, below, F4 90 80 80 (U+110000).
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Has to come before p[1] is read: a sequence cut off by the end of the text is invalid.
  if (static_cast<std::size_t>(end - p) < n) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return n;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void PlainJson::SkipSpace() {
  while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

bool PlainJson::Take(char c) {
  if (p_ == end_ || *p_ != c) return false;
  ++p_;
  return true;
}

bool PlainJson::Literal(std::string_view word) {
  // What follows the word is not looked at: "trues" gives up its "true", and the caller then fails
  // on the "s".
  if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
  p_ += word.size();
  return true;
}

bool PlainJson::Key(std::string_view& key) {
  if (!Take('"')) return false;
  const char* start = p_;
  while (p_ != end_) {
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      key = std::string_view(start, static_cast<std::size_t>(p_ - start));
      ++p_;
      return true;
    }
    // The key is a view into the text and cannot hold a decoded escape, so a backslash ends the
    // attempt.
    if (c < 0x20 || c == '\\') return false;
    if (c < 0x80) {
      ++p_;
      continue;
    }
    const std::size_t n = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_),
                                             reinterpret_cast<const unsigned char*>(end_));
    if (n == 0) return false;
    p_ += n;
  }
  return false;
}

bool PlainJson::String(std::string& out) { return ScanString(&out); }

// With a null out the string is checked but not stored, which is how SkipValue passes over
// strings.
bool PlainJson::ScanString(std::string* out) {
  if (!Take('"')) return false;
  if (out) out->clear();
  const char* run = p_;  // bytes taken as they are
  while (p_ != end_) {
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      if (out) out->append(run, p_);
      ++p_;
      return true;
    }
    if (c < 0x20) return false;
    if (c >= 0x80) {
      const std::size_t n = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_),
                                               reinterpret_cast<const unsigned char*>(end_));
      if (n == 0) return false;
      p_ += n;
      continue;
    }
    if (c != '\\') {
      ++p_;
      continue;
    }
    if (end_ - p_ < 2) return false;
    char e = 0;
    switch (p_[1]) {
      case '"': e = '"'; break;
      case '\\': e = '\\'; break;
      case '/': e = '/'; break;
      case 'b': e = '\b'; break;
      case 'f': e = '\f'; break;
      case 'n': e = '\n'; break;
      case 'r': e = '\r'; break;
      case 't': e = '\t'; break;
      default: return false;  // \u escapes are left to the library
    }
    // Plain bytes are copied a run at a time. For ab\ncd this appends "ab" and a newline, and the
    // new run starting at "c" is appended at the closing quote.
    if (out) {
      out->append(run, p_);
      *out += e;
    }
    p_ += 2;
    run = p_;
  }
  return false;
}

bool PlainJson::Number(PlainNumber& out) {
  const char* start = p_;
  const bool negative = Take('-');
  if (p_ == end_ || !IsDigit(*p_)) return false;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  if (*p_ == '0') {
    ++p_;  // no leading zeros: a digit after it ends the number, and the text is then not taken
  } else {
    for (; p_ != end_ && IsDigit(*p_); ++p_) {
      const auto d = static_cast<std::uint64_t>(*p_ - '0');
      // Tests whether magnitude * 10 + d would pass the 64-bit maximum, without computing it.
      // After 1844674407370955161 a 5 still fits and a 6 overflows. The remaining digits are
      // consumed all the same, because the whole number is then read as a double.
      if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
        overflow = true;
      else if (!overflow)
        magnitude = magnitude * 10 + d;
    }
  }
  bool integer = true;
  if (p_ != end_ && *p_ == '.') {
    integer = false;
    ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    while (p_ != end_ && IsDigit(*p_)) ++p_;
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    integer = false;
    ++p_;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    while (p_ != end_ && IsDigit(*p_)) ++p_;
  }
  // The library keeps integers within 64 bits as integers ("-0" as the integer 0) and converts those
  // to a double on reading; the rest it reads as doubles, refusing the infinite ones.
  if (integer && !overflow && (!negative || magnitude <= (std::uint64_t{1} << 63))) {
    // The sign is kept apart from the magnitude: -5 is held as negative, magnitude 5, value -5.0,
    // while -0 gets the value 0.0 and not a negative zero.
    const double d = static_cast<double>(magnitude);
    out = {true, negative, magnitude, negative && magnitude != 0 ? -d : d};
    return true;
  }
  double d = 0.0;
  const auto [ptr, ec] = std::from_chars(start, p_, d);
  // A number such as 1e999 is out of range for a double and is refused here.
  if (ec != std::errc() || ptr != p_ || !std::isfinite(d)) return false;
  out = {false, negative, 0, d};
  return true;
}

bool PlainJson::SkipValue(int depth, int maxDepth) {
  if (p_ == end_) return false;
  switch (*p_) {
    case '{':
      return SkipContainer('}', true, depth, maxDepth);
    case '[':
      return SkipContainer(']', false, depth, maxDepth);
    case '"':
      return ScanString(nullptr);
    case 't':
      return Literal("true");
    case 'f':
      return Literal("false");
    case 'n':
      return Literal("null");
    default: {
      PlainNumber n;
      return Number(n);
    }
  }
}

bool PlainJson::SkipContainer(char close, bool keyed, int depth, int maxDepth) {
  // Also bounds the recursion. Starting from depth 1 with maxDepth 64, the 64th nested container
  // is taken and the 65th refused.
  if (depth > maxDepth) return false;
  ++p_;
  SkipSpace();
  // An empty container is only accepted here. After a comma the loop demands another value, so
  // [1,] fails on its bracket.
  if (Take(close)) return true;
  for (;;) {
    if (keyed) {
      std::string_view key;
      if (!Key(key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
    }
    if (!SkipValue(depth + 1, maxDepth)) return false;
    SkipSpace();
    if (Take(',')) {
      SkipSpace();
      continue;
    }
    return Take(close);
  }
}

}  // namespace engine::record_detail
