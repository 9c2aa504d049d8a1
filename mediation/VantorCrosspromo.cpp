// The facade's forwards to the house-ad system. Each asks first whether the system has started;
// a show answers what the house-ad system answered, so the ads facade falls back to a network ad
// whenever no house ad came up.
#include <string>

#include "crosspromo/PelkoAds.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

using Shared::AdTypes;
using Shared::SharedUtils;

bool Vantor::IsCrossPromoInitialized() {
  if (!_PelkoAds) return false;
  if (IsCrosspromoInitialized) return true;
  _PelkoAds->Initialize();  // does nothing once started
  return false;
}

void Vantor::ShowCrosspromoIcon() {
  if (IsCrossPromoInitialized()) _PelkoAds->ShowIconAd();
}

void Vantor::HideCrosspromoIcon() { DestroyCrossPromo(AdTypes::ICON); }

void Vantor::ShowCrosspromoBanner() {
  if (IsCrossPromoInitialized()) _PelkoAds->ShowBannerAd();
}

void Vantor::HideCrosspromoBanner() { DestroyCrossPromo(AdTypes::BANNER); }

bool Vantor::ShowCrosspromoInterstitial() {
  if (!IsCrossPromoInitialized()) return false;
  if (!canShowAd) {
    SharedUtils::ShowMessage_VT("Cannot show crosspromo interstitial before 30 seconds !");
    return false;
  }
  return _PelkoAds->isInterstitialAdReady && _PelkoAds->ShowInterstitialAd();
}

bool Vantor::ShowCrosspromoInterstitialVideo() {
  if (!IsCrossPromoInitialized()) return false;
  if (!canShowAd) {
    SharedUtils::ShowMessage_VT("Cannot show crosspromo interstitial before 30 seconds !");
    return false;
  }
  return _PelkoAds->isInterstitialVideoAdReady && _PelkoAds->ShowInterstitialVideoAd();
}

void Vantor::ShowCrosspromoVideo() {
  if (IsCrossPromoInitialized()) _PelkoAds->ShowVideoAd();
}

void Vantor::ShowCrosspromoVideoWithPosition(float PosX, float PosY) {
  if (IsCrossPromoInitialized()) _PelkoAds->ShowVideoWithPosition(PosX, PosY);
}

void Vantor::HideCrosspromoVideo() { DestroyCrossPromo(AdTypes::VIDEO); }

bool Vantor::ShowCrosspromoNativeAd() {
  return IsCrossPromoInitialized() && _PelkoAds->isNativeAdReady && _PelkoAds->ShowNativeAd();
}

bool Vantor::ShowCrosspromoNativeAdWithPosition(float PosX, float PosY) {
  return IsCrossPromoInitialized() && _PelkoAds->isNativeAdReady && _PelkoAds->ShowNativeAdWithPosition(PosX, PosY);
}

bool Vantor::ShowCrosspromoNativeVideoAd() {
  return IsCrossPromoInitialized() && _PelkoAds->isNativeVideoAdReady && _PelkoAds->ShowNativeVideoAd();
}

// The house-ad system has no positioned native video: the positioned native still stands in.
bool Vantor::ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY) {
  return IsCrossPromoInitialized() && _PelkoAds->isNativeVideoAdReady && _PelkoAds->ShowNativeAdWithPosition(PosX, PosY);
}

void Vantor::HideCrosspromoNativeAd() { DestroyCrossPromo(AdTypes::NATIVE); }
void Vantor::HideCrosspromoNativeVideoAd() { DestroyCrossPromo(AdTypes::NATIVEVIDEO); }

void Vantor::DestroyCrossPromo(AdTypes adType) {
  if (IsCrossPromoInitialized()) _PelkoAds->DestroyAd(adType);
}

}  // namespace PelkoLabs::Vantor
