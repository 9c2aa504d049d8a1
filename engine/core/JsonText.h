#pragma once
// Limits for every JSON text the game parses. The JSON library copies and destroys nested values
// recursively, so a small file nested a hundred thousand levels deep would overflow the stack: texts
// are measured before they are parsed and refused past these limits.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxAssetBytes = 4u << 20;  // a settings asset or tunables file

// Deepest nesting of arrays and objects, counted outside strings. Stops counting once past
// `stopAbove`, so a hostile text costs one pass at most.
int JsonNestingDepth(std::string_view text, int stopAbove = kMaxJsonDepth);

// Why a text may not be parsed ("nested deeper than 64 levels"), or empty when it may.
std::string JsonDepthFault(std::string_view text, int maxDepth = kMaxJsonDepth);

// Parses a text no deeper than kMaxJsonDepth; a discarded value otherwise or when it is not JSON.
// `why`, when given, says which ("not JSON" or the depth fault).
nlohmann::ordered_json ParseJsonText(std::string_view text, std::string* why = nullptr);

}  // namespace engine
