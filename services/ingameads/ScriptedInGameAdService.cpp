#include "services/ingameads/ScriptedInGameAdService.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "services/ingameads/InGameAdPlacement.h"

namespace services {

void ScriptedInGameAdService::SetMainCamera(engine::Camera* camera) {
  calls.push_back("SetMainCamera(" + (camera ? camera->gameObject().name() : std::string("none")) + ")");
}

void ScriptedInGameAdService::PlacementInteraction(InGameAdPlacement& placement, engine::Vector2 point) {
  std::ostringstream call;
  call << "Interaction(" << placement.placementId << "," << point.x << "," << point.y << ")";
  calls.push_back(call.str());
}

int ScriptedInGameAdService::Count(const std::string& prefix) const {
  int n = 0;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) ++n;
  return n;
}

}  // namespace services
