#pragma once
// A mediation-service double for tests: records every call in order ("Init(key)",
// "SetMetaData(do_not_sell=true)", ...) and answers each with the outcome the test chose.
#include <string>
#include <vector>

#include "services/ads/MediationService.h"
#include "services/ads/ScriptedAnswers.h"

namespace services {

class ScriptedMediationService : public MediationService {
 public:
  std::vector<std::string> calls;
  AnswerQueue answers;
  LoadAnswer init = LoadAnswer::Loaded;
  LoadAnswer banner = LoadAnswer::Loaded;
  LoadAnswer interstitial = LoadAnswer::Loaded;
  LoadAnswer rewarded = LoadAnswer::Loaded;  // the availability reported after initialisation
  ShowAnswer interstitialShow = ShowAnswer::Closed;
  ShowAnswer rewardedShow = ShowAnswer::ClosedWithReward;
  bool rewardedAvailable = false;

  void SetConsent(bool consent) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void ValidateIntegration() override { calls.push_back("ValidateIntegration()"); }
  void Init(const std::string& appKey) override;
  void LoadBanner(MediationBannerSize size, int position) override;
  void DisplayBanner() override { calls.push_back("DisplayBanner()"); }
  void HideBanner() override { calls.push_back("HideBanner()"); }
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
  void ShowRewardedVideo() override;
  void OnApplicationPause(bool paused) override;

  // The recorded calls that start with `prefix`.
  int Count(const std::string& prefix) const;
  void Flush() { answers.Flush(); }
};

}  // namespace services
