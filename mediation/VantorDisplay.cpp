// The display rules: banners (AdMob preferred, the mediation banner as fallback), interstitials and
// rewarded videos (AdMob first, the mediation service as fallback), and the ad timer that spaces
// interstitials.
#include <charconv>
#include <string>

#include "engine/core/Time.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/VT_AdMob.h"
#include "mediation/Vantor.h"
#include "services/ads/MediationService.h"

namespace PelkoLabs::Vantor {

using Shared::SharedUtils;

namespace {

services::MediationBannerSize ServiceSize(BannerSizes size) {
  switch (size) {
    case BannerSizes::LARGE: return services::MediationBannerSize::LARGE;
    case BannerSizes::RECTANGLE: return services::MediationBannerSize::RECTANGLE;
    case BannerSizes::BANNER: return services::MediationBannerSize::BANNER;
    case BannerSizes::SMART: return services::MediationBannerSize::SMART;
  }
  // Reached only by a value outside the four cases above; it gets the same size as SMART.
  return services::MediationBannerSize::SMART;
}

// The shortest decimal form: 20 prints as "20", 12.5 as "12.5".
std::string Shortest(float value) {
  // The shortest form of a float fits well within 32 characters, so the result's error code is not
  // looked at.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
  return std::string(buffer, result.ptr);
}

}  // namespace

void Vantor::RequestBanner() {
  // Cleared before the load is asked for: clearing it afterwards could wipe out a load that
  // finishes within the call.
  isBannerLoaded = false;
  SharedUtils::ShowMessage_VT("Requesting Banner.");
  Mediation().LoadBanner(ServiceSize(VTSettings::GetBannerSize()), VTSettings::GetBannerPosition());
}

// Not a plain query: a false answer also starts a load, so repeated calls while nothing is loaded
// ask again each time.
bool Vantor::IsBannerAvailable() {
  if (isBannerLoaded) return true;
  RequestBanner();
  return false;
}

void Vantor::ShowBanner() {
  const bool admobShowing = _AdMob && _AdMob->IsBannerAdShowing();
  // The AdMob test comes first, so the mediation banner never goes up while an AdMob one is
  // showing.
  if (!admobShowing && IsBannerAvailable() && VTSettings::IsAdvertisementsEnabled()) {
    SharedUtils::ShowMessage_VT("Showing Banner.");
    Mediation().DisplayBanner();
    // The fallback fills the space now; the preferred network is asked for its own banner
    // meanwhile.
    if (_AdMob) _AdMob->RequestBanner();
    return;
  }
  RequestBanner();
}

void Vantor::HideBanner(bool hideAll) {
  SharedUtils::ShowMessage_VT("Destroying Banner.");
  // Without hideAll an AdMob banner stays up; the mediation banner goes either way.
  if (hideAll && _AdMob) _AdMob->HideBanner();
  Mediation().HideBanner();
}

void Vantor::RequestInterstitial() {
  SharedUtils::ShowMessage_VT("Requesting Interstitial.");
  Mediation().LoadInterstitial();
}

bool Vantor::IsInterstitialAvailable() {
  if (isInterstitialLoaded) return true;
  RequestInterstitial();
  return false;
}

// True means that a network was told to show its ad. `forced` skips the timer only: with no ad
// loaded the answer is still false. Nothing here restarts the timer; that is left to ResetAdTimer.
bool Vantor::ShowInterstitial(bool forced) {
  if (!forced && !canShowAd) {
    SharedUtils::ShowMessage_VT("Cannot show interstitial before " + Shortest(adTimer) + " seconds !");
    return false;
  }
  if (_AdMob && _AdMob->IsInterstitialAvailable()) {
    SharedUtils::ShowMessage_VT("Showing AdMob Interstitial.");
    _AdMob->ShowInterstitial();
    return true;
  }
  // A miss here has already asked for the next load, so a refused call prepares a later one.
  if (!IsInterstitialAvailable()) {
    SharedUtils::ShowMessage_VT("Interstitial ad not available at this time.");
    return false;
  }
  SharedUtils::ShowMessage_VT("Showing Mediation Interstitial.");
  Mediation().ShowInterstitial();
  // The loaded ad is used up. The next availability check then answers false and requests another.
  isInterstitialLoaded = false;
  return true;
}

bool Vantor::IsRewardedVideoAvailable() {
  if (_AdMob && _AdMob->IsRewardedVideoAvailable()) return true;
  return Mediation().IsRewardedVideoAvailable();
}

void Vantor::ShowRewardedVideo() {
  // Asked again per network, because IsRewardedVideoAvailable tells only that one of them has a
  // video, not which.
  if (_AdMob && _AdMob->IsRewardedVideoAvailable()) {
    SharedUtils::ShowMessage_VT("Showing AdMob Rewarded Video.");
    _AdMob->ShowRewardedVideo();
  } else if (Mediation().IsRewardedVideoAvailable()) {
    SharedUtils::ShowMessage_VT("Showing Mediation Rewarded Video.");
    Mediation().ShowRewardedVideo();
  } else {
    SharedUtils::ShowMessage_VT("Rewarded Video ad not available at this time.");
  }
}

bool Vantor::CanShowAd() {
  const Vantor* facade = Instance();
  return facade && facade->canShowAd;
}

// The length is read now: a later change of adTimer does not move this run's end.
void Vantor::StartAdTimer() { adTimerEnds_.push_back(engine::Time::realtimeSinceStartup() + adTimer); }

void Vantor::ResetAdTimer() {
  // With the timer switched off canShowAd keeps its value, so no wait begins.
  if (!VTSettings::IsAdTimerEnabled()) return;
  canShowAd = false;
  StartAdTimer();
}

// Ends the timer runs by polling the clock that StartAdTimer read. With adTimer at 20, a reset at
// second 100 stores 120, and the first Update at or after 120 removes it and allows ads again.
void Vantor::Update() {
  if (adTimerEnds_.empty()) return;
  const double now = engine::Time::realtimeSinceStartup();
  const auto before = adTimerEnds_.size();
  std::erase_if(adTimerEnds_, [now](double end) { return end <= now; });
  // Only a run that ended in this pass opens the gate; a list that is merely waiting must leave
  // canShowAd false.
  if (adTimerEnds_.size() != before) canShowAd = true;
}

}  // namespace PelkoLabs::Vantor
