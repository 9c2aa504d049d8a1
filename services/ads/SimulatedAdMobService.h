#pragma once
// The AdMob service the game runs on here: ads load on the simulated ad network and show on the ad
// screen; app-state changes follow the engine's application pause.
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdMobService.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace services {

class SimulatedAdMobService : public AdMobService {
 public:
  static constexpr const char* kNetworkName = "AdMob";

  explicit SimulatedAdMobService(std::shared_ptr<SimulatedAdNetwork> network);

  void SetiOSAppPauseOnBackground(bool) override {}
  void SetRequestConfiguration(const std::string&) override {}
  void Initialize(std::function<void()> onComplete) override;
  void SetAppStateListener(std::function<void(AppState)> listener) override;
  int AnchoredAdaptiveBannerHeight(int width) const override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, int width, int height,
                                               AdPosition position) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> done) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) override;
  void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done) override;
  void LoadNativeAd(const std::string& adUnitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                    std::function<void(const AdError&)> onFailed) override;

  // The extras of the last request (what an advertiser would be told about personalisation).
  const AdRequest& lastRequest() const { return lastRequest_; }

 private:
  std::shared_ptr<SimulatedAdNetwork> network_;
  std::shared_ptr<std::function<void(AppState)>> appState_ = std::make_shared<std::function<void(AppState)>>();
  AdRequest lastRequest_;
};

}  // namespace services
