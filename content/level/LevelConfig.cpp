#include "content/level/LevelConfig.h"

#include "content/TunablesFile.h"

namespace content {

LevelControllerConfig LevelControllerConfig::Load() {
  return LoadTunables<LevelControllerConfig>(kFileName, "Level configuration");
}

}  // namespace content
