/*
 * Holds one process-wide table of 32 layer names and translates between names, indices and bit
 * masks. Lookups scan the table and renaming writes into it, so a name has to be registered before
 * it can be found.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Debug.h"

namespace engine {

namespace {

bool BuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this an empty name would match the first of them,
  // 3 at start-up.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    // The unsigned 1 keeps the shift to bit 31 well defined. Water and UI together give 0x30.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= 32 || BuiltIn(layer)) {
    Debug::LogWarning("Layer " + std::to_string(layer) + " cannot be named '" + std::string(name) + "'");
    return false;
  }
  Names()[layer] = std::string(name);
  return true;
}

}  // namespace engine
