#pragma once
// Graphics quality level by index into the named levels; the window reads it to pick shadow,
// anti-aliasing and resolution settings.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static int GetQualityLevel();
  // Out-of-range levels are clamped to the valid range.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static std::vector<std::string> names();
  // Content may rename the levels (at least one).
  static void SetNames(std::vector<std::string> names);
};

}  // namespace engine
