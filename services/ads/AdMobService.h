#pragma once
// The Google AdMob service as the AdMob adapter calls it: initialisation, request configuration,
// app-state changes, and one object per loaded ad (banner view, interstitial, rewarded, app-open,
// native) with its events. A service may raise callbacks at any time and on any thread; the adapter
// moves them onto the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/AdTypes.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace services {

// Events of one full-screen ad or banner view; the adapter sets the ones it listens to.
struct AdEvents {
  std::function<void()> opened, closed, impression, clicked;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const AdValue&)> paid;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  AdEvents events;  // opened / closed are the full-screen page a click opens
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  AdEvents events;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  virtual void Show(std::function<void(const Reward&)> onReward) = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::string GetHeadlineText() const = 0;
  virtual std::string GetCallToActionText() const = 0;
  virtual std::string GetAdvertiserText() const = 0;
  // Null when the ad brought no such picture.
  virtual std::shared_ptr<engine::Texture> GetIconTexture() const = 0;
  virtual std::shared_ptr<engine::Texture> GetAdChoicesLogoTexture() const = 0;
  // The scene object that shows one part of the ad; false when the service refuses it.
  virtual bool RegisterView(NativeAdView view, engine::GameObject* object) = 0;
  virtual void Destroy() = 0;
};


template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdMobService {
 public:
  virtual ~AdMobService() = default;

  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual void SetRequestConfiguration(const std::string& tagForChildDirectedTreatment) = 0;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Called with every change of the application's state, for as long as the service lives.
  virtual void SetAppStateListener(std::function<void(AppState)> listener) = 0;

  // The anchored adaptive banner height for the current orientation at a width in points.
  virtual int AnchoredAdaptiveBannerHeight(int width) const = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, int width, int height,
                                                       AdPosition position) = 0;
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> done) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                             LoadCallback<AppOpenAd> done) = 0;
  virtual void LoadNativeAd(const std::string& adUnitId, const AdRequest& request,
                            std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                            std::function<void(const AdError&)> onFailed) = 0;
};

}  // namespace services
