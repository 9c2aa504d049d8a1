#pragma once
// The kit's one entry point for advertising: screens ask for a placement by name; the facade looks
// it up in the kit settings and shows a network interstitial, a house ad or a rotation of both.
// Every forward is guarded, so the game runs unchanged without a started mediation layer.
#include <string>

#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::Tobok::Controllers {

class AdsManager {
 public:
  static bool IsVTAvailable();
  // Starts the mediation layer when it is not started yet (and reports false this time).
  static bool IsVTInitialized();
  // Both of the above: what every forward to the mediation layer checks first.
  static bool IsVTReady();

  // False when the placement is not defined in the settings.
  static bool ShowAds(Shared::PlacementNames placementName);
  static void ShowAdvertisement(Shared::PlacementNames placementName);
  static void ShowHouseAdvertisement(Shared::PlacementNames placementName);
  // One house ad in every six requests, kept across launches by the save record's counter.
  static void ShowHouseAdvertisementConditional(Shared::PlacementNames placementName);
  static void HideBanner();

  static void ShowCrosspromoIcon();
  static void HideCrosspromoIcon();
  static void ShowCrosspromoVideo();
  static void HideCrosspromoVideo();
  static void ShowCrosspromoNativeAd();
  static void HideCrosspromoNativeAd() {}

  static void SceneLoadEvent(const std::string& CurrentScene);
  static void LevelStartEvent(int levelIndex);
  static void LevelCompletedEvent(int levelIndex);
  static void LevelFailedEvent(int levelIndex);
};

}  // namespace PelkoLabs::Tobok::Controllers
