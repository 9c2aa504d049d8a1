#include "content/club/ClubConfig.h"

#include "content/TunablesFile.h"

namespace content {

ClubConfig ClubConfig::Load() { return LoadTunables<ClubConfig>(kFileName, "Club configuration"); }

}  // namespace content
