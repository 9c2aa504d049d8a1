#pragma once
// Named layers and layer masks. The built-in names are those of the usual engine; the game registers
// its own at start-up (SetLayerName) and looks them up by name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr std::uint32_t bits() const { return static_cast<std::uint32_t>(value); }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits() >> layer) & 1u; }

  // Layer index of a name, -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // Name of a layer, empty when it has none.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a user layer (3, 6..31 are free); false for a built-in layer or an index out of range.
  static bool SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
