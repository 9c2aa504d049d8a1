#pragma once
// The ad-mediation service (ironSource) as the mediation layer calls it: consent, metadata, the
// integration check, initialisation with an app key, banners, interstitials, rewarded videos, the
// pause notification, and its eight callbacks. Callbacks arrive on the main thread.
#include <string>

#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

namespace services {

class MediationService {
 public:
  virtual ~MediationService() = default;

  virtual void SetConsent(bool consent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void Init(const std::string& appKey) = 0;

  // position: 1 top, 2 bottom (the service's own numbering).
  virtual void LoadBanner(MediationBannerSize size, int position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;

  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;

  virtual void OnApplicationPause(bool paused) = 0;

  engine::Event<> onSdkInitializationCompleted;
  engine::Event<const std::string&> onImpressionSuccess;  // impression data
  engine::Event<> onBannerAdLoaded;
  engine::Event<const AdError&> onBannerAdLoadFailed;
  engine::Event<> onInterstitialAdReady;
  engine::Event<> onInterstitialAdClosed;
  engine::Event<bool> onRewardedVideoAvailabilityChanged;
  engine::Event<const std::string&> onRewardedVideoAdRewarded;  // placement name
};

}  // namespace services
