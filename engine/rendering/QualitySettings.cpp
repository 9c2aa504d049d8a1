/*
 * Reads and changes the quality level and its names in the current world's graphics system;
 * without a world, reads give 0 or an empty list and writes do nothing.
 */
#include "engine/rendering/QualitySettings.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/GraphicsSystem.h"

namespace engine {

int QualitySettings::GetQualityLevel() {
  GraphicsSystem* g = GraphicsSystem::Get();
  return g ? g->qualityLevel : 0;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  GraphicsSystem* g = GraphicsSystem::Get();
  if (!g) return;
  const int last = static_cast<int>(g->qualityNames.size()) - 1;
  g->qualityLevel = Mathf::Clamp(index, 0, last);
}

std::vector<std::string> QualitySettings::names() {
  GraphicsSystem* g = GraphicsSystem::Get();
  return g ? g->qualityNames : std::vector<std::string>{};
}

void QualitySettings::SetNames(std::vector<std::string> names) {
  GraphicsSystem* g = GraphicsSystem::Get();
  if (!g) return;
  if (names.empty()) {
    Debug::LogWarning("QualitySettings: at least one quality level is needed; names left unchanged");
    return;
  }
  g->qualityNames = std::move(names);
  // A shorter list can leave the level past its end, so it is clamped again: level 5 with three
  // names becomes 2.
  SetQualityLevel(g->qualityLevel);
}

}  // namespace engine
