// The facade's forwards to the analytics adapter. It is not part of this build yet, so each forward
// says so in the mediation log and does nothing.
#include <string>

#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

using Shared::SharedUtils;

void Vantor::LogAbsentAnalytics(const std::string& event) {
  SharedUtils::ShowMessage_VT("Analytics is not available: " + event + " is not reported.");
}

void Vantor::SceneLoadEvent(const std::string& LevelName) { LogAbsentAnalytics("SceneLoadEvent(" + LevelName + ")"); }
void Vantor::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
  LogAbsentAnalytics("SceneLoadEvent(" + LevelName + ", " + std::to_string(LevelIndex) + ")");
}
void Vantor::LevelStartEvent(int LevelIndex) { LogAbsentAnalytics("LevelStartEvent(" + std::to_string(LevelIndex) + ")"); }
void Vantor::LevelWinEvent(int LevelIndex) { LogAbsentAnalytics("LevelWinEvent(" + std::to_string(LevelIndex) + ")"); }
void Vantor::LevelFailedEvent(int LevelIndex) {
  LogAbsentAnalytics("LevelFailedEvent(" + std::to_string(LevelIndex) + ")");
}
void Vantor::CrossPromoAdDisplayed(Shared::AdTypes, const std::string& ApplicationName) {
  LogAbsentAnalytics("CrossPromoAdDisplayed(" + ApplicationName + ")");
}
void Vantor::CrossPromoAdClicked(Shared::AdTypes, const std::string& ApplicationName) {
  LogAbsentAnalytics("CrossPromoAdClicked(" + ApplicationName + ")");
}

}  // namespace PelkoLabs::Vantor
