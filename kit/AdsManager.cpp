/*
 * Forwards advertising and progress calls to the Vantor singleton once it exists and is
 * initialised. ShowAds looks up a placement, and its type picks the network, house or mixed route;
 * a house ad that cannot be shown falls back to the network interstitial. The class holds no state
 * of its own: the mixed route keeps its rotation counter in the save record. Calls made before the
 * layer is ready are dropped, not queued.
 */
#include "kit/AdsManager.h"

#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using Settings::TBKSettings;
using Shared::SharedUtils;
using VT = Vantor::Vantor;

bool AdsManager::IsVTAvailable() {
  if (VT::Instance()) return true;
  SharedUtils::ShowWarning_TBK("Vantor Instance Not Available !");
  return false;
}

// A missing instance brings just a warning. An uninitialised one is started, yet the current
// request is still lost even if Initialize finishes at once; a later one passes when IsInitialized
// is true.
bool AdsManager::IsVTInitialized() {
  VT* vt = VT::Instance();
  if (vt && vt->IsInitialized) return true;
  SharedUtils::ShowWarning_TBK("Vantor Instance Not Initialized !");
  if (vt) vt->Initialize();
  return false;
}

// The order matters: with no instance the second check is skipped, so one warning appears instead
// of two.
bool AdsManager::IsVTReady() { return IsVTAvailable() && IsVTInitialized(); }

// True means that the placement is defined, not that an ad appeared; it is also returned when ads
// are switched off for the project or the placement.
bool AdsManager::ShowAds(Shared::PlacementNames placementName) {
  const auto placement = TBKSettings::GetPlacementByName(placementName);
  if (!placement) {
    SharedUtils::ShowWarning_TBK("Placement not defined for " + Shared::ToString(placementName) + " in TBKSettings !");
    return false;
  }
  if (!TBKSettings::IsAdvertisementsEnabled()) {
    SharedUtils::ShowWarning_TBK("Ads are turned off for this Project !");
  } else if (!placement->Use) {
    SharedUtils::ShowMessage_TBK("Ads are turned off for this Placement !");
  } else {
    switch (placement->PlacementType) {
      case Shared::PlacementTypes::Network: ShowAdvertisement(placement->PlacementName); break;
      case Shared::PlacementTypes::CrossPromo: ShowHouseAdvertisement(placement->PlacementName); break;
      case Shared::PlacementTypes::Both: ShowHouseAdvertisementConditional(placement->PlacementName); break;
    }
  }
  return true;
}

void AdsManager::ShowAdvertisement(Shared::PlacementNames placementName) {
  if (!IsVTReady()) return;
  SharedUtils::ShowMessage_TBK("Show Advertisement Called ----------> Placement Name : " +
                               Shared::ToString(placementName));
  VT::Instance()->ShowInterstitial(false);
}

void AdsManager::ShowHouseAdvertisement(Shared::PlacementNames placementName) {
  // With cross promotion off this shows nothing, not even a network ad, unlike the conditional
  // route.
  if (!TBKSettings::IsCrossPromoEnabled() || !IsVTReady()) return;
  VT* vt = VT::Instance();
  // Tries the video first, then the still interstitial, then the network. The banner is hidden
  // once a house ad has reported success, and the network fallback leaves it alone.
  if (vt->ShowCrosspromoInterstitialVideo()) {
    HideBanner();
    SharedUtils::ShowMessage_TBK("Show CrossPromo Interstitial Video Called ----------> Placement Name : " +
                                 Shared::ToString(placementName));
  } else if (vt->ShowCrosspromoInterstitial()) {
    HideBanner();
    SharedUtils::ShowMessage_TBK("Show CrossPromo Interstitial Called ----------> Placement Name : " +
                                 Shared::ToString(placementName));
  } else {
    ShowAdvertisement(placementName);
  }
}

void AdsManager::ShowHouseAdvertisementConditional(Shared::PlacementNames placementName) {
  if (!TBKSettings::IsCrossPromoEnabled()) {
    ShowAdvertisement(placementName);
    return;
  }
  // Returns before the counter is touched, so requests made while the layer is not ready do not
  // advance the rotation.
  if (!IsVTReady()) return;
  auto& save = Generic::SaveData::Instance;
  if (!save) {
    // No record to count in (the game has not initialised): never invent one over the player's save.
    ShowAdvertisement(placementName);
    return;
  }
  const int c = save->PelkoAdsConditionalCounter;
  // From a counter of 0 the first request tries a house ad, 1 to 4 go to the network, 5 tries a
  // house ad again and 6 goes to the network. The counter then returns to 1, so the steady cycle
  // runs from 1 to 6 with its house turn at 5.
  if (c % 5 == 0) ShowHouseAdvertisement(placementName);
  else ShowAdvertisement(placementName);
  // Advances even if the house ad fell back to the network; that turn is not made up later.
  save->PelkoAdsConditionalCounter = c > 5 ? 1 : c + 1;
  Generic::TBK_SaveSystem::SaveProgress();
}

void AdsManager::HideBanner() {
  if (!IsVTReady()) return;
  SharedUtils::ShowMessage_TBK("Hide Banner Called ---------->");
  VT::Instance()->HideBanner(true);
}

void AdsManager::ShowCrosspromoIcon() {
  // Readiness is tested first, so this can start the layer even with cross promotion off.
  if (!IsVTReady() || !TBKSettings::IsCrossPromoEnabled()) return;
  SharedUtils::ShowMessage_TBK("Show Crosspromo Icon Called ---------->");
  VT::Instance()->ShowCrosspromoIcon();
}

void AdsManager::HideCrosspromoIcon() {
  if (!IsVTReady() || !TBKSettings::IsCrossPromoEnabled()) return;
  SharedUtils::ShowMessage_TBK("Hide Crosspromo Icon Called ---------->");
  VT::Instance()->HideCrosspromoIcon();
}

void AdsManager::ShowCrosspromoVideo() {
  if (!IsVTReady() || !TBKSettings::IsCrossPromoEnabled()) return;
  SharedUtils::ShowMessage_TBK("Show Crosspromo Video Called ---------->");
  VT::Instance()->ShowCrosspromoVideo();
}

void AdsManager::HideCrosspromoVideo() {
  if (!IsVTReady() || !TBKSettings::IsCrossPromoEnabled()) return;
  SharedUtils::ShowMessage_TBK("Hide Crosspromo Video Called ---------->");
  VT::Instance()->HideCrosspromoVideo();
}

void AdsManager::ShowCrosspromoNativeAd() {
  // Here the settings switch comes first, so with cross promotion off the layer is neither checked
  // nor started.
  if (!TBKSettings::IsCrossPromoEnabled() || !IsVTReady()) return;
  SharedUtils::ShowMessage_TBK("Show Crosspromo NativeAd Called ---------->");
  VT* vt = VT::Instance();
  // The still native ad is the fallback for when the video version reports false.
  if (!vt->ShowCrosspromoNativeVideoAd()) vt->ShowCrosspromoNativeAd();
}

void AdsManager::SceneLoadEvent(const std::string& CurrentScene) {
  if (IsVTReady()) VT::Instance()->SceneLoadEvent(CurrentScene);
}
void AdsManager::LevelStartEvent(int levelIndex) {
  if (IsVTReady()) VT::Instance()->LevelStartEvent(levelIndex);
}
// A completed level is reported to the layer as a win.
void AdsManager::LevelCompletedEvent(int levelIndex) {
  if (IsVTReady()) VT::Instance()->LevelWinEvent(levelIndex);
}
void AdsManager::LevelFailedEvent(int levelIndex) {
  if (IsVTReady()) VT::Instance()->LevelFailedEvent(levelIndex);
}

}  // namespace PelkoLabs::Tobok::Controllers
