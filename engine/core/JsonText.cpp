/*
 * Measures the nesting of a JSON text in a plain loop without recursion, and lets the library's
 * parser run only on a text that passes.
 */
#include "engine/core/JsonText.h"

namespace engine {

int JsonNestingDepth(std::string_view text, int stopAbove) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > stopAbove) return deepest;
        }
        break;
      case ']':
      case '}':
        // Closers need not match their openers. A stray one must not take the depth below zero, or
        // "]][[" would measure 0 instead of 2.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::string JsonDepthFault(std::string_view text, int maxDepth) {
  // The count gives up at maxDepth + 1, which already fails this test: with 64, the 65th open
  // bracket ends the scan.
  if (JsonNestingDepth(text, maxDepth) <= maxDepth) return {};
  return "nested deeper than " + std::to_string(maxDepth) + " levels";
}

nlohmann::ordered_json ParseJsonText(std::string_view text, std::string* why) {
  if (std::string fault = JsonDepthFault(text); !fault.empty()) {
    if (why) *why = std::move(fault);
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  }
  auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() && why) *why = "not JSON";
  return j;
}

}  // namespace engine
