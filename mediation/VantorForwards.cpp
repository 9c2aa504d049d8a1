// The facade's forwards to the house-ad system and to the analytics adapter. Neither is part of
// this build yet, so each forward says so in the mediation log and does nothing; the house-ad
// shows answer false, so that the ads facade falls back to a network ad.
#include <string>

#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

using Shared::SharedUtils;

bool Vantor::LogAbsentCrosspromo(const char* operation) {
  SharedUtils::ShowMessage_VT(std::string("PelkoAds is not available: ") + operation + " does nothing.");
  return false;
}

void Vantor::LogAbsentAnalytics(const std::string& event) {
  SharedUtils::ShowMessage_VT("Analytics is not available: " + event + " is not reported.");
}

bool Vantor::IsCrossPromoInitialized() { return false; }

void Vantor::ShowCrosspromoIcon() { LogAbsentCrosspromo("ShowCrosspromoIcon"); }
void Vantor::HideCrosspromoIcon() { LogAbsentCrosspromo("HideCrosspromoIcon"); }
void Vantor::ShowCrosspromoBanner() { LogAbsentCrosspromo("ShowCrosspromoBanner"); }
void Vantor::HideCrosspromoBanner() { LogAbsentCrosspromo("HideCrosspromoBanner"); }
bool Vantor::ShowCrosspromoInterstitial() { return LogAbsentCrosspromo("ShowCrosspromoInterstitial"); }
bool Vantor::ShowCrosspromoInterstitialVideo() { return LogAbsentCrosspromo("ShowCrosspromoInterstitialVideo"); }
void Vantor::ShowCrosspromoVideo() { LogAbsentCrosspromo("ShowCrosspromoVideo"); }
void Vantor::ShowCrosspromoVideoWithPosition(float, float) { LogAbsentCrosspromo("ShowCrosspromoVideoWithPosition"); }
void Vantor::HideCrosspromoVideo() { LogAbsentCrosspromo("HideCrosspromoVideo"); }
bool Vantor::ShowCrosspromoNativeAd() { return LogAbsentCrosspromo("ShowCrosspromoNativeAd"); }
bool Vantor::ShowCrosspromoNativeAdWithPosition(float, float) {
  return LogAbsentCrosspromo("ShowCrosspromoNativeAdWithPosition");
}
bool Vantor::ShowCrosspromoNativeVideoAd() { return LogAbsentCrosspromo("ShowCrosspromoNativeVideoAd"); }
bool Vantor::ShowCrosspromoNativeVideoAdWithPosition(float, float) {
  return LogAbsentCrosspromo("ShowCrosspromoNativeVideoAdWithPosition");
}
void Vantor::HideCrosspromoNativeAd() { LogAbsentCrosspromo("HideCrosspromoNativeAd"); }
void Vantor::HideCrosspromoNativeVideoAd() { LogAbsentCrosspromo("HideCrosspromoNativeVideoAd"); }
void Vantor::DestroyCrossPromo(Shared::AdTypes) { LogAbsentCrosspromo("DestroyCrossPromo"); }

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
