/*
 * Turns calls that carry objects into plain text at the end of one list, so that a test can
 * compare them without reading the objects again.
 */
#include "services/ingameads/ScriptedInGameAdService.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "services/ScriptedCalls.h"
#include "services/ingameads/InGameAdPlacement.h"

namespace services {

void ScriptedInGameAdService::SetMainCamera(engine::Camera* camera) {
  calls.push_back("SetMainCamera(" + (camera ? camera->gameObject().name() : std::string("none")) + ")");
}

void ScriptedInGameAdService::PlacementInteraction(InGameAdPlacement& placement, engine::Vector2 point) {
  // A stream drops trailing zeros, so 1.5 and 2 come out as "1.5,2".
  std::ostringstream call;
  call << "Interaction(" << placement.placementId << "," << point.x << "," << point.y << ")";
  calls.push_back(call.str());
}

int ScriptedInGameAdService::Count(const std::string& prefix) const { return CountCallsStartingWith(calls, prefix); }

}  // namespace services
