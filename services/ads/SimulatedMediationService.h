#pragma once
// The mediation service the game runs on here: it initialises, loads and shows on the simulated ad
// network, answering on later frames, and puts its banner and full-screen ads on the ad screen.
#include <memory>
#include <string>

#include "services/ads/MediationService.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace services {

class SimulatedMediationService : public MediationService {
 public:
  static constexpr const char* kNetworkName = "ironSource";

  explicit SimulatedMediationService(std::shared_ptr<SimulatedAdNetwork> network);
  ~SimulatedMediationService() override { *alive_ = false; }

  void SetConsent(bool consent) override { consent_ = consent; }
  void SetMetaData(const std::string&, const std::string&) override {}
  void ValidateIntegration() override {}
  void Init(const std::string& appKey) override;
  void LoadBanner(MediationBannerSize size, int position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;
  void OnApplicationPause(bool) override {}

  bool consent() const { return consent_; }
  bool initialized() const { return initialized_; }

 private:
  void LoadRewardedVideo();

  std::shared_ptr<SimulatedAdNetwork> network_;
  // Answers check this: a service that is gone answers nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool consent_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  bool bannerLoading_ = false, bannerLoaded_ = false;
  int bannerPosition_ = 2;
  MediationBannerSize bannerSize_ = MediationBannerSize::SMART;
  bool interstitialLoading_ = false, interstitialReady_ = false;
  bool rewardedLoading_ = false, rewardedAvailable_ = false;
};

}  // namespace services
