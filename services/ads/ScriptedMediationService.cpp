/*
 * Each call is recorded as text, and the outcome fields then decide which events, if any, are
 * posted to the answer queue. The events reach their handlers on Flush, or inside the call itself
 * when the queue is set to answer at once. Most outcomes are fixed when the call is made, but the
 * availability that follows initialisation is read only on delivery.
 */
#include "services/ads/ScriptedMediationService.h"

#include "services/ScriptedCalls.h"

namespace services {

void ScriptedMediationService::SetConsent(bool consent) {
  calls.push_back(std::string("SetConsent(") + (consent ? "true" : "false") + ")");
}

void ScriptedMediationService::SetMetaData(const std::string& key, const std::string& value) {
  calls.push_back("SetMetaData(" + key + "=" + value + ")");
}

void ScriptedMediationService::Init(const std::string& appKey) {
  calls.push_back("Init(" + appKey + ")");
  // Failed and Never look the same to the caller: no event follows.
  if (init != LoadAnswer::Loaded) return;
  answers.Post([this] {
    onSdkInitializationCompleted.Invoke();
    // Read on delivery, so a test may still change `rewarded` between Init and Flush. Never leaves
    // the flag as it was and raises no availability event, while Failed reports false.
    if (rewarded == LoadAnswer::Never) return;
    // Set before the event, so a handler that asks IsRewardedVideoAvailable gets the value it was
    // just told.
    rewardedAvailable = rewarded == LoadAnswer::Loaded;
    onRewardedVideoAvailabilityChanged.Invoke(rewardedAvailable);
  });
}

void ScriptedMediationService::LoadBanner(MediationBannerSize size, int position) {
  calls.push_back(std::string("LoadBanner(") + ToString(size) + "," + std::to_string(position) + ")");
  if (banner == LoadAnswer::Loaded) answers.Post([this] { onBannerAdLoaded.Invoke(); });
  else if (banner == LoadAnswer::Failed) answers.Post([this] { onBannerAdLoadFailed.Invoke(AdError{3, "No fill"}); });
}

void ScriptedMediationService::LoadInterstitial() {
  calls.push_back("LoadInterstitial()");
  // Only Loaded is answered; a Failed interstitial load stays as silent as Never.
  if (interstitial == LoadAnswer::Loaded) answers.Post([this] { onInterstitialAdReady.Invoke(); });
}

void ScriptedMediationService::ShowInterstitial() {
  calls.push_back("ShowInterstitial()");
  // An interstitial has no reward, so both reward variants count as a plain close. FailedToShow
  // and StaysOpen raise nothing.
  if (interstitialShow == ShowAnswer::Closed || interstitialShow == ShowAnswer::ClosedWithReward ||
      interstitialShow == ShowAnswer::RewardAfterClose)
    answers.Post([this] { onInterstitialAdClosed.Invoke(); });
}

void ScriptedMediationService::ShowRewardedVideo() {
  calls.push_back("ShowRewardedVideo()");
  if (rewardedShow == ShowAnswer::FailedToShow || rewardedShow == ShowAnswer::StaysOpen) return;
  // Drops at once, while the event that reports it waits in the queue.
  rewardedAvailable = false;
  const bool reward = rewardedShow != ShowAnswer::Closed;
  // ClosedWithReward gives the reward and then availability false; RewardAfterClose gives the same
  // two events the other way round; Closed gives availability false alone.
  const bool rewardFirst = rewardedShow == ShowAnswer::ClosedWithReward;
  answers.Post([this, reward, rewardFirst] {
    if (reward && rewardFirst) onRewardedVideoAdRewarded.Invoke(std::string("DefaultRewardedVideo"));
    onRewardedVideoAvailabilityChanged.Invoke(false);
    if (reward && !rewardFirst) onRewardedVideoAdRewarded.Invoke(std::string("DefaultRewardedVideo"));
  });
}

void ScriptedMediationService::OnApplicationPause(bool paused) {
  calls.push_back(std::string("OnApplicationPause(") + (paused ? "true" : "false") + ")");
}

int ScriptedMediationService::Count(const std::string& prefix) const { return CountCallsStartingWith(calls, prefix); }

}  // namespace services
