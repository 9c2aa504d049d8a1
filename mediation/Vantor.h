#pragma once
// The mediation facade: one component on the run-wide "Vantor" object. This is its creation and
// identity; the start-up of the ad services behind it is not built yet, so it never reports itself
// initialised and Initialize() has nothing to start.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace PelkoLabs::Vantor {

class Vantor : public engine::Component {
 public:
  static Vantor* Instance() { return instance_.get(); }

  static inline engine::Event<> OnMediationInitialized;
  static inline engine::Event<> OnBannerAdLoaded;
  static inline engine::Event<> OnInterstitialAdClosed;
  static inline engine::Event<> OnRewardedVideoLoaded;
  static inline engine::Event<> OnRewardedVideoCompleted;

  bool IsInitialized = false;
  bool IsCrosspromoInitialized = false;
  bool ConsentGiven = false;
  int ImpressionCount = 0;
  bool isBannerLoaded = false;
  bool isInterstitialLoaded = false;
  bool isRewardedVideoAvailable = false;
  std::string MED_KEY;
  float adTimer = 0.0f;
  bool canShowAd = false;

  void Awake() override;
  void OnDestroy() override;
  // Starts the mediation start-up; with no ad services yet it only records the request.
  void Initialize();
  int initializeRequests() const { return initializeRequests_; }

  // What the kit's ads facade asks of the mediation layer. Reached only once IsInitialized is true,
  // which nothing sets until the ad services exist; a test double overrides them.
  virtual void ShowInterstitial(bool forced);
  virtual void HideBanner(bool hideAll);
  virtual bool ShowCrosspromoInterstitialVideo();
  virtual bool ShowCrosspromoInterstitial();
  virtual void ShowCrosspromoIcon();
  virtual void HideCrosspromoIcon();
  virtual void ShowCrosspromoVideo();
  virtual void HideCrosspromoVideo();
  virtual bool ShowCrosspromoNativeVideoAd();
  virtual bool ShowCrosspromoNativeAd();
  virtual void SceneLoadEvent(const std::string& sceneName);
  virtual void LevelStartEvent(int levelIndex);
  virtual void LevelWinEvent(int levelIndex);
  virtual void LevelFailedEvent(int levelIndex);

 private:
  static inline engine::Ref<Vantor> instance_;
  int initializeRequests_ = 0;
  bool duplicate_ = false;
};

}  // namespace PelkoLabs::Vantor
