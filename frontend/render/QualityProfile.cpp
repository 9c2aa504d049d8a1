#include "frontend/render/QualityProfile.h"

#include <algorithm>
#include <array>

namespace frontend {

QualityProfile QualityForLevel(int level) {
  // Very Low, Low, Medium (the save file's default), High, Very High, Ultra.
  static constexpr std::array<QualityProfile, 6> kLevels{{
      {0.5f, 0, false, false},
      {0.75f, 0, false, false},
      {1.0f, 0, false, false},
      {1.0f, 2, true, true},
      {1.0f, 4, true, true},
      {1.0f, 8, true, true},
  }};
  const int i = std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1);
  return kLevels[static_cast<std::size_t>(i)];
}

}  // namespace frontend
