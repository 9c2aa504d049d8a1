/*
 * Appends strings and numbers as JSON text to the end of a string the caller owns. The templates
 * in Record.h put the braces, commas and line breaks around them. Nothing is cleared here, so the
 * order of calls is the order of the text.
 */
#include "engine/core/Record.h"

#include <charconv>
#include <cmath>

#include "engine/core/PlainJson.h"

namespace engine::record_detail {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Shortest form; "1" becomes "1.0" so that a float field always reads as a float in the file.
template <class F>
void AppendFloating(std::string& out, F value) {
  if (!std::isfinite(value)) {
    out += "null";  // JSON has no NaN or infinity
    return;
  }
  char buf[32];
  const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  out.append(buf, static_cast<std::size_t>(end - buf));
  // An exponent also marks a float: 1e+20 stays as it is, and only bare digits such as 100 gain
  // the ".0".
  for (const char* p = buf; p != end; ++p)
    if (*p == '.' || *p == 'e') return;
  out += ".0";
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  const auto* run = p;  // start of bytes that need no escaping
  auto flush = [&](const unsigned char* upTo) { out.append(reinterpret_cast<const char*>(run), upTo - run); };
  while (p != end) {
    const unsigned char c = *p;
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++p;
      continue;
    }
    if (c >= 0x80) {
      if (const std::size_t n = Utf8SequenceLength(p, end)) {
        p += n;
        continue;
      }
      flush(p);
      out += "\xEF\xBF\xBD";  // U+FFFD: invalid text is replaced, never allowed to fail a save
      // Only the one bad byte is replaced and the scan resumes right after it, so a C3 followed by
      // "A" keeps its "A".
      run = ++p;
      continue;
    }
    flush(p);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    run = ++p;
  }
  flush(p);
  out += '"';
}

void AppendNumber(std::string& out, float value) { AppendFloating(out, value); }
void AppendNumber(std::string& out, double value) { AppendFloating(out, value); }

void AppendInteger(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room.
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void AppendUnsigned(std::string& out, unsigned long long value) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

}  // namespace engine::record_detail
