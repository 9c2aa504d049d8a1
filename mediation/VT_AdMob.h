#pragma once
// Drives AdMob beside the mediation service: one loaded ad per format (banner, interstitial,
// rewarded, app-open, native), reloads after use, the app-open ad at the first opening and on every
// return to the foreground. Every service callback reaches the game on the main thread, on a later
// frame, whatever thread or moment the service raised it at.
#include <chrono>
#include <cstdint>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "mediation/VTSettingsTypes.h"
#include "services/ads/AdMobService.h"

namespace PelkoLabs::Vantor {

class VT_AdMob : public engine::Component {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  static constexpr const char* prefix = "AdMob: ";
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  AdMobAdUnits adUnits;
  std::shared_ptr<services::BannerView> bannerView;
  std::shared_ptr<services::InterstitialAd> interstitialAd;
  std::shared_ptr<services::RewardedAd> rewardedAd;
  std::shared_ptr<services::AppOpenAd> appOpenAd;
  std::shared_ptr<services::NativeAd> nativeAd;
  std::chrono::system_clock::time_point appOpenExpireTime{};
  bool openAdShownAtfirstStart = false;
  bool isBannerAdShowing = false;
  // The local clock the app-open expiry is measured on; tests put their own in.
  Clock clock = [] { return std::chrono::system_clock::now(); };

  engine::Event<> OnInitialized;
  engine::Event<> OnBannerLoadSuccessful;
  engine::Event<> OnBannerLoadFailed;

  bool IsBannerAdShowing() const { return isBannerAdShowing; }
  void SetBannerAdShowing(bool showing) { isBannerAdShowing = showing; }

  void Initialize();
  void SetTestIds();
  services::AdRequest CreateAdRequest() const;
  services::AdPosition BannerPosotion() const;
  void RequestBanner();
  void HideBanner();
  void RequestInterstitial();
  bool IsInterstitialAvailable();
  void ShowInterstitial();
  void RequestRewardedVideo();
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo();
  void RequestAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  void ShowAppOpenAd();
  void RequestNativeAd();
  bool IsNativeAdAvailable();
  std::shared_ptr<services::NativeAd> GetNativeAd() const { return nativeAd; }
  void OnInitComplete();
  void OnAppStateChanged(services::AppState state);

  void Update() override;
  void OnDestroy() override;

 private:
  // A callback for the service: whenever and wherever it is called, `fn` runs with its arguments on
  // the main thread at a later frame, unless this adapter is gone by then.
  template <class... Args, class F>
  std::function<void(Args...)> Defer(F fn);
  services::AdMobService& Service();
  void OnInterstitialLoaded(std::shared_ptr<services::InterstitialAd> ad, std::optional<services::AdError> error);
  void OnRewardedLoaded(std::shared_ptr<services::RewardedAd> ad, std::optional<services::AdError> error);
  void OnAppOpenLoaded(std::shared_ptr<services::AppOpenAd> ad, std::optional<services::AdError> error);
  void OnReward(const services::Reward& reward);
  void Log(const std::string& message) const;

  struct Posted {
    std::int64_t frame;
    std::function<void()> fn;
  };
  std::vector<Posted> posted_;
  std::shared_ptr<services::AdMobService> service_;
  // Full-screen ads that have been shown stay alive here until they close or fail, but are no
  // longer offered: a used ad must never block the next request.
  std::shared_ptr<services::FullScreenAd> showingInterstitial_, showingRewarded_;
};

}  // namespace PelkoLabs::Vantor
