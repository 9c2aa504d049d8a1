#include "content/level/LevelConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"
#include "engine/storage/Storage.h"

namespace content {

LevelControllerConfig LevelControllerConfig::Load() {
  LevelControllerConfig config;
  const auto path = engine::Resources::AssetPath(kFileName);
  std::string error;
  const auto text = engine::Storage::ReadAllText(path, error);
  if (!text) {
    engine::Debug::LogWarning("Level configuration missing (" + path.string() + ": " + error + "); using defaults");
    return config;
  }
  if (!engine::FromJsonOverwrite(*text, config))
    engine::Debug::LogWarning("Level configuration " + path.string() + " is not a JSON object; using defaults");
  return config;
}

}  // namespace content
