#include "content/club/ClubDayConfig.h"

#include "content/TunablesFile.h"
#include "content/club/ClubConfig.h"

namespace content {

ClubDayConfig ClubDayConfig::Load() {
  // The file is shared with the scene's other parts; their keys are ignored here.
  return LoadTunables<ClubDayConfig>(ClubConfig::kFileName, "Club configuration");
}

}  // namespace content
