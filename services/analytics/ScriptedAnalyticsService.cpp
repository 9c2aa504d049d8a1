/*
 * Turns calls into lines of text, arguments joined by commas without spaces or escaping, and
 * appends them to one list. Slots are not checked and events are accepted before Initialize, so a
 * test also sees calls made in the wrong order. Matching then picks lines out by prefix.
 */
#include "services/analytics/ScriptedAnalyticsService.h"

#include "services/ScriptedCalls.h"

namespace services {

void ScriptedAnalyticsService::SetBuild(int slot, const std::string& build) {
  calls.push_back("SetBuild(" + std::to_string(slot) + "," + build + ")");
}

void ScriptedAnalyticsService::SetGameKey(int slot, const std::string& gameKey) {
  calls.push_back("SetGameKey(" + std::to_string(slot) + "," + gameKey + ")");
}

void ScriptedAnalyticsService::SetSecretKey(int slot, const std::string& secretKey) {
  calls.push_back("SetSecretKey(" + std::to_string(slot) + "," + secretKey + ")");
}

void ScriptedAnalyticsService::Initialize() {
  calls.push_back("Initialize()");
  initialized_ = true;
}

void ScriptedAnalyticsService::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                   const std::string& progression02) {
  std::string call = std::string("NewProgressionEvent(") + ToString(status) + "," + progression01;
  // Fail with "3" and "4" gives NewProgressionEvent(Fail,3,4); with an empty second part it gives
  // NewProgressionEvent(Fail,3), with no trailing comma.
  if (!progression02.empty()) call += "," + progression02;
  calls.push_back(call + ")");
}

void ScriptedAnalyticsService::NewAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                                          const std::string& placement) {
  calls.push_back(std::string("NewAdEvent(") + ToString(action) + "," + ToString(type) + "," + sdkName + "," +
                  placement + ")");
}

std::vector<std::string> ScriptedAnalyticsService::Matching(const std::string& prefix) const {
  // The match is anchored at the start: "NewAdEvent(Show," finds shows but not FailedShow events.
  return CallsStartingWith(calls, prefix);
}

}  // namespace services
