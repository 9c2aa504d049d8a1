// The facade's forwards to the analytics adapter, each only while one is attached; level indices
// travel as decimal text.
#include <string>

#include "mediation/VT_GameAnalytics.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

// StartAnalytics sets _GameAnalytics late in the start-up; an event sent before that is dropped,
// not queued.
void Vantor::SceneLoadEvent(const std::string& LevelName) {
  if (_GameAnalytics) _GameAnalytics->SceneLoadEvent(LevelName);
}

// Uses the adapter's two-text overload: index 7 is passed as "7".
void Vantor::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
  if (_GameAnalytics) _GameAnalytics->SceneLoadEvent(LevelName, std::to_string(LevelIndex));
}

void Vantor::LevelStartEvent(int LevelIndex) {
  if (_GameAnalytics) _GameAnalytics->LevelStartEvent(std::to_string(LevelIndex));
}

void Vantor::LevelWinEvent(int LevelIndex) {
  if (_GameAnalytics) _GameAnalytics->LevelWinEvent(std::to_string(LevelIndex));
}

void Vantor::LevelFailedEvent(int LevelIndex) {
  if (_GameAnalytics) _GameAnalytics->LevelFailedEvent(std::to_string(LevelIndex));
}

// Called by CrossPromoAdDisplayedEvent for each house-ad display report. Being virtual, it lets a
// subclass take over the reports without touching the subscription.
void Vantor::CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName) {
  if (_GameAnalytics) _GameAnalytics->CrossPromoAdDisplayed(adType, ApplicationName);
}

// The click counterpart, reached through CrossPromoAdClickedEvent in the same way.
void Vantor::CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName) {
  if (_GameAnalytics) _GameAnalytics->CrossPromoAdClicked(adType, ApplicationName);
}

}  // namespace PelkoLabs::Vantor
