#pragma once
// The mediation facade: one component on the run-wide "Vantor" object. It starts, in a fixed order,
// the privacy consent, the mediation service with the keys fetched from the product server, AdMob,
// the analytics adapter where it exists and the house-ad system; it keeps the loaded state of each ad
// format, raises five events for the game, and applies the display rules and the ad timer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "crosspromo/PelkoAds.h"
#include "kit/shared/SharedEnums.h"
#include "services/ads/AdTypes.h"

namespace services {
class MediationService;
}

namespace PelkoLabs::Vantor {

// The reply text with the values of secret id rows replaced by "***", for the log.
std::string MaskMediationSecrets(const std::string& reply);

class VT_AdMob;
class VT_Firebase;
class VT_Gadsme;
class VT_GameAnalytics;
class VT_IronSourceAnalytics;
class VT_PrivacyConsent;
class VT_TenjinAttribution;

class Vantor : public engine::Component {
 public:
  static Vantor* Instance() { return instance_.get().get(); }

  // Held by the current context, like every process-wide event.
  static inline engine::ContextValue<engine::Event<>> OnMediationInitialized;
  static inline engine::ContextValue<engine::Event<>> OnBannerAdLoaded;
  static inline engine::ContextValue<engine::Event<>> OnInterstitialAdClosed;
  static inline engine::ContextValue<engine::Event<>> OnRewardedVideoLoaded;
  static inline engine::ContextValue<engine::Event<>> OnRewardedVideoCompleted;
  // What the start-up gives the house-ad system: the engine's HTTP client and the system clock
  // unless a test sets others; the format switches are the settings' unless set here.
  static inline engine::ContextValue<PelkoAds::PelkoAdsSetup> CrosspromoSetup;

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
  engine::Ref<VT_PrivacyConsent> _Privacy;
  engine::Ref<PelkoAds::PelkoAds> _PelkoAds;
  engine::Ref<VT_AdMob> _AdMob;
  engine::Ref<VT_GameAnalytics> _GameAnalytics;
  engine::Ref<VT_Gadsme> _Gadsme;
  // Never attached by the start-up; kept for builds that report there.
  engine::Ref<VT_IronSourceAnalytics> _IronSourceAnalytics;
  engine::Ref<VT_TenjinAttribution> _Tenjin;
  engine::Ref<VT_Firebase> _Firebase;

  VT_AdMob* AdMob() const { return _AdMob.get(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // --- start-up ---
  // Attaches the consent component and starts it, once; later calls return at once.
  void Initialize();
  int initializeRequests() const { return initializeRequests_; }
  // Consent settled: the fetch of the server ad ids, which then initialises the networks.
  void StartMediation();
  void InitializeMediation();
  void LoadConsentView() { InitializeMediation(); }
  void SetMediationKey();
  void SetGDPRConsent();
  void StartAdditionalNetworks();
  void StartAnalytics();
  void StartCrosspromo();
  void OnCrosspromoInitialized();
  // The house-ad start-up stopped (or the server promotes nothing): house ads stay off this run.
  void OnCrosspromoInitializeFailed();
  void OnAdMobBannerSuccessfullyLoaded();
  void OnAdMobBannerFailedToLoad();
  // Applies a reply of the server ad-id fetch: the two "{"Data": [...]}" lines. False (and nothing
  // changed) when it does not read as such.
  static bool ApplyMediationReply(const std::string& reply);
  // A successful reply of the fetch: error words and "No Data" are logged, a readable reply applied.
  void ReadMediationReply(const std::string& reply);

  // --- consent dialogue (the main menu's privacy button) ---
  void ShowConsentDialogue();
  void HideConsentDialogue();

  // --- display rules ---
  void RequestBanner();
  bool IsBannerAvailable();
  void ShowBanner();
  virtual void HideBanner(bool hideAll);
  void RequestInterstitial();
  bool IsInterstitialAvailable();
  // The ads facade calls this through its own pacing; the return value says whether an ad is shown.
  virtual bool ShowInterstitial(bool forced);
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo();
  static bool CanShowAd();
  // Starts one run of the ad timer: adTimer seconds of real time, read now, then the gate opens.
  // Several runs may overlap; the earliest to end opens the gate.
  void StartAdTimer();
  void ResetAdTimer();
  void Update() override;

  // --- house-ad forwards ---
  bool IsCrossPromoInitialized();
  virtual void ShowCrosspromoIcon();
  virtual void HideCrosspromoIcon();
  void ShowCrosspromoBanner();
  void HideCrosspromoBanner();
  virtual bool ShowCrosspromoInterstitial();
  virtual bool ShowCrosspromoInterstitialVideo();
  virtual void ShowCrosspromoVideo();
  void ShowCrosspromoVideoWithPosition(float PosX, float PosY);
  virtual void HideCrosspromoVideo();
  virtual bool ShowCrosspromoNativeAd();
  bool ShowCrosspromoNativeAdWithPosition(float PosX, float PosY);
  virtual bool ShowCrosspromoNativeVideoAd();
  bool ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY);
  void HideCrosspromoNativeAd();
  void HideCrosspromoNativeVideoAd();
  void DestroyCrossPromo(Shared::AdTypes adType);

  // --- analytics forwards ---
  virtual void SceneLoadEvent(const std::string& LevelName);
  void SceneLoadEvent(const std::string& LevelName, int LevelIndex);
  virtual void LevelStartEvent(int LevelIndex);
  virtual void LevelWinEvent(int LevelIndex);
  virtual void LevelFailedEvent(int LevelIndex);
  virtual void CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName);
  virtual void CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName);

  // Raise an event only; subscribed to nothing.
  void OnInterstitialAdClosedEvent() { OnInterstitialAdClosed->Invoke(); }
  void RewardedVideoLoadedEvent() { OnRewardedVideoLoaded->Invoke(); }
  void RewardedVideoEvent() { OnRewardedVideoCompleted->Invoke(); }

 private:
  // The mediation service's callbacks.
  void SDKInitializedEvent();
  void ImpressionSuccessEvent(const std::string& impressionData);
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const services::AdError& error);
  void InterstitialAdReadyEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void SetupInitializationDelegates();
  void SetupBannerDelegates();
  void SetupInterstitialDelegates();
  void SetupRewardedVideoDelegates();
  void UnsubscribeDelegates();
  void UnsubscribeCrosspromo();
  // The house-ad views' reports, passed on to the analytics forwards.
  void CrossPromoAdDisplayedEvent(Shared::AdTypes adType, std::string ApplicationName);
  void CrossPromoAdClickedEvent(Shared::AdTypes adType, std::string ApplicationName);
  engine::Task FetchMediationData();
  services::MediationService& Mediation();

  static inline engine::ContextValue<engine::Ref<Vantor>> instance_;
  std::vector<double> adTimerEnds_;  // real-time ends of the running ad timers
  int initializeRequests_ = 0;
  bool duplicate_ = false;
  // The mediation service is configured, initialised and subscribed once per run.
  bool mediationStarted_ = false;
  bool fetchRunning_ = false;
  std::shared_ptr<services::MediationService> mediation_;  // the one subscribed to, once started
};

}  // namespace PelkoLabs::Vantor
