/*
 * Plays a mediation service on top of SimulatedAdNetwork: Init, loads and retries hand the network
 * callbacks, whose answers flip the state flags and raise the service's events. Each ad kind has a
 * loading flag that blocks a second request and a loaded flag that showing depends on. Banners and
 * interstitials load on request once Init has completed, while rewarded videos are reloaded by the
 * service itself after a failed load, a failed show or a close.
 */
#include "services/ads/SimulatedMediationService.h"

#include <utility>

namespace services {
namespace {

// Leaves width and height untouched for a value outside the enum, so the caller must pass in
// usable defaults.
void BannerPoints(MediationBannerSize size, int& width, int& height) {
  switch (size) {
    case MediationBannerSize::LARGE: width = 320, height = 90; return;
    case MediationBannerSize::RECTANGLE: width = 300, height = 250; return;
    case MediationBannerSize::BANNER:
    case MediationBannerSize::SMART: width = 320, height = 50; return;
  }
}

}  // namespace

SimulatedMediationService::SimulatedMediationService(std::shared_ptr<SimulatedAdNetwork> network)
    : network_(std::move(network)) {}

void SimulatedMediationService::Init(const std::string& appKey) {
  // A second call during the wait or after it is ignored, so the completion event fires once.
  if (appKey.empty() || initializing_ || initialized_) return;
  initializing_ = true;
  auto alive = alive_;
  network_->Later(network_->settings().minLatency, [this, alive] {
    // The callback holds its own reference to the flag, so the flag can still be read after the
    // service is destroyed; test it before using any member.
    if (!*alive) return;
    initialized_ = true;
    onSdkInitializationCompleted.Invoke();
    LoadRewardedVideo();  // the service keeps a rewarded video loading by itself
  });
}

void SimulatedMediationService::LoadBanner(MediationBannerSize size, int position) {
  // Stored before the guard, so a call turned away during a load still changes the size and
  // position DisplayBanner will use.
  bannerSize_ = size;
  bannerPosition_ = position;
  if (!initialized_ || bannerLoading_) return;
  bannerLoading_ = true;
  bannerLoaded_ = false;
  network_->HideBanner(kNetworkName);
  auto alive = alive_;
  network_->Load(
      "banner",
      [this, alive] {
        if (!*alive) return;
        bannerLoading_ = false;
        bannerLoaded_ = true;
        onBannerAdLoaded.Invoke();
      },
      [this, alive](const AdError& error) {
        if (!*alive) return;
        bannerLoading_ = false;
        onBannerAdLoadFailed.Invoke(error);
      });
}

void SimulatedMediationService::DisplayBanner() {
  if (!bannerLoaded_) return;
  int width = 320, height = 50;
  BannerPoints(bannerSize_, width, height);
  network_->ShowBanner(kNetworkName, BannerPositionOf(bannerPosition_), width, height);
  onImpressionSuccess.Invoke(std::string("banner"));
}

void SimulatedMediationService::HideBanner() { network_->HideBanner(kNetworkName); }

void SimulatedMediationService::LoadInterstitial() {
  if (!initialized_ || interstitialLoading_ || interstitialReady_) return;
  interstitialLoading_ = true;
  auto alive = alive_;
  network_->Load(
      "interstitial",
      [this, alive] {
        if (!*alive) return;
        // State is settled before the event, so a handler may call ShowInterstitial straight away.
        interstitialLoading_ = false;
        interstitialReady_ = true;
        onInterstitialAdReady.Invoke();
      },
      [this, alive](const AdError&) {
        if (*alive) interstitialLoading_ = false;
      });
}

void SimulatedMediationService::ShowInterstitial() {
  if (!interstitialReady_) return;
  interstitialReady_ = false;  // an interstitial is shown once, whether it shows or fails
  if (network_->DrawShowFailure()) return;
  auto alive = alive_;
  const bool shown = network_->ShowFullScreen(FullScreenKind::Interstitial, kNetworkName, [this, alive] {
    // Goes through Later with no delay rather than raising the event from inside the close
    // callback.
    network_->Later(0, [this, alive] {
      if (*alive) onInterstitialAdClosed.Invoke();
    });
  });
  if (shown) onImpressionSuccess.Invoke(std::string("interstitial"));
}

void SimulatedMediationService::LoadRewardedVideo() {
  if (rewardedLoading_ || rewardedAvailable_) return;
  rewardedLoading_ = true;
  auto alive = alive_;
  network_->Load(
      "rewarded video",
      [this, alive] {
        if (!*alive) return;
        rewardedLoading_ = false;
        rewardedAvailable_ = true;
        onRewardedVideoAvailabilityChanged.Invoke(true);
      },
      [this, alive](const AdError&) {
        if (!*alive) return;
        rewardedLoading_ = false;
        onRewardedVideoAvailabilityChanged.Invoke(false);
        // The service tries again by itself after a while.
        network_->Later(10.0f, [this, alive] {
          if (*alive) LoadRewardedVideo();
        });
      });
}

void SimulatedMediationService::ShowRewardedVideo() {
  if (!rewardedAvailable_) return;
  rewardedAvailable_ = false;
  // Availability drops before the show is attempted, so listeners hear false even if the show then
  // fails.
  onRewardedVideoAvailabilityChanged.Invoke(false);
  auto alive = alive_;
  if (network_->DrawShowFailure()) {
    LoadRewardedVideo();
    return;
  }
  const bool shown = network_->ShowFullScreen(
      FullScreenKind::Rewarded, kNetworkName,
      [this, alive] {
        network_->Later(0, [this, alive] {
          if (*alive) LoadRewardedVideo();
        });
      },
      [this, alive] {
        network_->Later(0, [this, alive] {
          if (*alive) onRewardedVideoAdRewarded.Invoke(std::string("DefaultRewardedVideo"));
        });
      });
  // An impression is reported only when the network accepted the show; otherwise a replacement for
  // the spent video is requested at once.
  if (shown) onImpressionSuccess.Invoke(std::string("rewarded video"));
  else LoadRewardedVideo();
}

}  // namespace services
