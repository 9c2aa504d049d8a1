/*
 * Brings up the ad systems around one surviving instance and relays their callbacks to the game.
 * Awake claims instance_, and Initialize attaches the consent component, which calls
 * StartMediation when consent is settled. After the fetch, InitializeMediation configures the
 * service and starts the other networks, analytics and house ads. From then on control comes back
 * through callbacks, which update the state flags, request ads and raise the events. OnDestroy
 * takes the subscriptions off again.
 */
#include "mediation/Vantor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "crosspromo/PelkoAds.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/VT_AdMob.h"
#include "mediation/VT_Gadsme.h"
#include "mediation/VT_GameAnalytics.h"
#include "mediation/VT_PrivacyConsent.h"
#include "services/ads/AdServices.h"
#include "services/ads/MediationService.h"

namespace PelkoLabs::Vantor {

using Shared::SharedUtils;

void Vantor::Awake() {
  engine::Ref<Vantor>& held = instance_;
  if (held && held.get() != this) {
    // Set before the destruction, so that OnDestroy of a second copy returns at once and leaves
    // the shared state alone.
    duplicate_ = true;
    engine::DestroyImmediate(&gameObject());
    return;
  }
  held = this;
  adTimer = VTSettings::GetAdTimer();
  // With the timer on, the gate starts shut and the first timer run opens it; with it off, ads may
  // show from the start.
  if (VTSettings::IsAdTimerEnabled()) {
    canShowAd = false;
    StartAdTimer();
  } else {
    canShowAd = true;
  }
  engine::DontDestroyOnLoad(&gameObject());
}

void Vantor::OnDestroy() {
  if (duplicate_) return;
  UnsubscribeDelegates();
  UnsubscribeCrosspromo();
  engine::Ref<Vantor>& held = instance_;
  if (held.get() == this) held = nullptr;
}

// Until the start mediation_ is empty and AdServices is asked each time; afterwards calls go to
// the same object the callbacks were added to.
services::MediationService& Vantor::Mediation() {
  return mediation_ ? *mediation_ : services::AdServices::Mediation();
}

void Vantor::OnApplicationPause(bool paused) {
  if (IsInitialized) Mediation().OnApplicationPause(paused);
}

void Vantor::Initialize() {
  // Counts every call, also those that return on the next line.
  ++initializeRequests_;
  if (gameObject().GetComponent<VT_PrivacyConsent>()) return;
  _Privacy = gameObject().AddComponent<VT_PrivacyConsent>();
  _Privacy->InitializePrivacy();
}

void Vantor::StartMediation() {
  SharedUtils::ShowMessage_VT("Initializing Mediation!");
  // Test mode and logs are set before the guard below, so a repeated call still refreshes them.
  VTSettings::SetTestMode(SharedUtils::TestAds);
  VTSettings::SetLogs(SharedUtils::EnableLogs);
  // Closing the consent dialogue again before the service has answered must not fetch and
  // initialise a second time: every callback would then run twice.
  if (fetchRunning_ || mediationStarted_) return;
  fetchRunning_ = true;
  StartCoroutine(FetchMediationData());
}

void Vantor::SetMediationKey() {
  // A value outside these cases leaves MED_KEY as it was.
  switch (VTSettings::GetPlatform()) {
    case Shared::Platforms::Apple: MED_KEY = VTSettings::GetMediationKey_Apple(); break;
    case Shared::Platforms::Google:
    case Shared::Platforms::Amazon:
    case Shared::Platforms::UDP: MED_KEY = VTSettings::GetMediationKey_Google(); break;
  }
}

// A missing key (0) and kUndecided (2) both come out as false; only a stored 1 is consent.
void Vantor::SetGDPRConsent() { ConsentGiven = engine::PlayerPrefs::GetInt(VT_PrivacyConsent::kConsentKey, 0) == 1; }

void Vantor::InitializeMediation() {
  // Cleared whatever follows: with an empty key mediationStarted_ stays false, so a later
  // StartMediation can fetch again.
  fetchRunning_ = false;
  // Undoes the consent dialogue's near-stop, and only that: a game paused by its own rules (a
  // briefing at the kit's pause time scale) stays paused.
  if (engine::Time::timeScale() == VT_PrivacyConsent::kDialogueTimeScale) engine::Time::SetTimeScale(1.0f);
  SetMediationKey();
  if (MED_KEY.empty()) {
    IsInitialized = false;
    SharedUtils::ShowError_VT("Mediation key is empty. Aborting initialization !");
  } else if (!mediationStarted_) {
    mediationStarted_ = true;
    mediation_ = services::AdServices::SharedMediation();
    SetGDPRConsent();
    // Added before Init, so that an answer given during Init is still heard. Consent and metadata
    // are also handed over before Init.
    SetupInitializationDelegates();
    auto& service = *mediation_;
    service.SetConsent(ConsentGiven);
    // The inverse of the consent: ConsentGiven true sends "false".
    service.SetMetaData("do_not_sell", ConsentGiven ? "false" : "true");
    service.SetMetaData("is_deviceid_optout", "false");
    service.SetMetaData("is_child_directed", "false");
    service.SetMetaData("AdColony_COPPA", "false");
    service.SetMetaData("AppLovin_AgeRestrictedUser", "false");
    service.SetMetaData("UnityAds_coppa", "false");
    if (VTSettings::GetValidation()) service.ValidateIntegration();
    service.Init(MED_KEY);
    SetupBannerDelegates();
    SetupInterstitialDelegates();
    SetupRewardedVideoDelegates();
  }
  // These three run with or without a mediation key, and each looks for its component first, so a
  // repeated call attaches nothing twice. Analytics comes before the house ads, whose reports are
  // passed on to it.
  StartAdditionalNetworks();
  StartAnalytics();
  StartCrosspromo();
}

void Vantor::SetupInitializationDelegates() {
  mediation_->onSdkInitializationCompleted.Add(this, &Vantor::SDKInitializedEvent);
  mediation_->onImpressionSuccess.Add(this, &Vantor::ImpressionSuccessEvent);
}

void Vantor::SetupBannerDelegates() {
  mediation_->onBannerAdLoaded.Add(this, &Vantor::BannerAdLoadedEvent);
  mediation_->onBannerAdLoadFailed.Add(this, &Vantor::BannerAdLoadFailedEvent);
}

void Vantor::SetupInterstitialDelegates() {
  mediation_->onInterstitialAdReady.Add(this, &Vantor::InterstitialAdReadyEvent);
  mediation_->onInterstitialAdClosed.Add(this, &Vantor::InterstitialAdClosedEvent);
}

void Vantor::SetupRewardedVideoDelegates() {
  mediation_->onRewardedVideoAvailabilityChanged.Add(this, &Vantor::RewardedVideoAvailabilityChangedEvent);
  mediation_->onRewardedVideoAdRewarded.Add(this, &Vantor::RewardedVideoAdRewardedEvent);
}

// Mirrors the four Setup...Delegates methods: a handler added there must be removed here too, or
// it stays subscribed after this object is gone. If the mediation never started, there is nothing
// to remove.
void Vantor::UnsubscribeDelegates() {
  if (!mediation_) return;
  auto& s = *mediation_;
  s.onSdkInitializationCompleted.Remove(this, &Vantor::SDKInitializedEvent);
  s.onImpressionSuccess.Remove(this, &Vantor::ImpressionSuccessEvent);
  s.onBannerAdLoaded.Remove(this, &Vantor::BannerAdLoadedEvent);
  s.onBannerAdLoadFailed.Remove(this, &Vantor::BannerAdLoadFailedEvent);
  s.onInterstitialAdReady.Remove(this, &Vantor::InterstitialAdReadyEvent);
  s.onInterstitialAdClosed.Remove(this, &Vantor::InterstitialAdClosedEvent);
  s.onRewardedVideoAvailabilityChanged.Remove(this, &Vantor::RewardedVideoAvailabilityChangedEvent);
  s.onRewardedVideoAdRewarded.Remove(this, &Vantor::RewardedVideoAdRewardedEvent);
}

void Vantor::SDKInitializedEvent() {
  SharedUtils::ShowMessage_VT("SDK Initialized.");
  // Set before the event, so listeners already see it as true. From here on HideConsent no longer
  // calls StartMediation.
  IsInitialized = true;
  OnMediationInitialized->Invoke();
  RequestBanner();
  RequestInterstitial();
}

void Vantor::ImpressionSuccessEvent(const std::string&) {}

void Vantor::BannerAdLoadedEvent() {
  SharedUtils::ShowMessage_VT("Banner Loaded.");
  isBannerLoaded = true;
  // A freshly loaded banner is hidden at once. This comes before the event, so a listener that
  // shows the banner is not undone.
  Mediation().HideBanner();
  OnBannerAdLoaded->Invoke();
}

void Vantor::BannerAdLoadFailedEvent(const services::AdError& error) {
  SharedUtils::ShowMessage_VT("Banner Failed to load: " + error.message);
}

void Vantor::InterstitialAdReadyEvent() {
  SharedUtils::ShowMessage_VT("Interstitial Loaded.");
  isInterstitialLoaded = true;
}

// Counts the impression at the close, not at the display. Listeners are told last, after the timer
// reset and the new request.
void Vantor::InterstitialAdClosedEvent() {
  ++ImpressionCount;
  ResetAdTimer();
  RequestInterstitial();
  OnInterstitialAdClosed->Invoke();
}

// Raises OnRewardedVideoLoaded on every change, also to false, so a listener has to read
// isRewardedVideoAvailable, which is set first.
void Vantor::RewardedVideoAvailabilityChangedEvent(bool available) {
  isRewardedVideoAvailable = available;
  OnRewardedVideoLoaded->Invoke();
  SharedUtils::ShowMessage_VT("RewardedVideo Loaded.");
}

void Vantor::RewardedVideoAdRewardedEvent(const std::string&) {
  SharedUtils::ShowMessage_VT("RewardedVideo completed.");
  OnRewardedVideoCompleted->Invoke();
}

void Vantor::StartAdditionalNetworks() {
  SharedUtils::ShowMessage_VT("Initializing Additional Networks !");
  if (!gameObject().GetComponent<VT_AdMob>()) {
    _AdMob = gameObject().AddComponent<VT_AdMob>();
    _AdMob->Initialize();
    _AdMob->OnBannerLoadSuccessful.Add(this, &Vantor::OnAdMobBannerSuccessfullyLoaded);
    _AdMob->OnBannerLoadFailed.Add(this, &Vantor::OnAdMobBannerFailedToLoad);
  }
  if (!gameObject().GetComponent<VT_Gadsme>()) {
    _Gadsme = gameObject().AddComponent<VT_Gadsme>();
    _Gadsme->Initialize(nullptr);
  }
}

void Vantor::StartAnalytics() {
  SharedUtils::ShowMessage_VT("Initializing Analytics !");
  if (gameObject().GetComponent<VT_GameAnalytics>()) return;
  _GameAnalytics = gameObject().AddComponent<VT_GameAnalytics>();
  _GameAnalytics->InitializeAnalytics();
}

void Vantor::StartCrosspromo() {
  if (gameObject().GetComponent<PelkoAds::PelkoAds>()) return;
  SharedUtils::ShowMessage_VT("Initializing Crosspromo!");
  _PelkoAds = gameObject().AddComponent<PelkoAds::PelkoAds>();
  PelkoAds::PelkoAdsSetup setup = CrosspromoSetup;
  // setup is a copy, so the default switch serves this start only and CrosspromoSetup stays as it
  // was set.
  if (!setup.formatEnabled) setup.formatEnabled = &VTSettings::IsHouseAdFormatEnabled;
  _PelkoAds->Setup(std::move(setup));
  // House interstitials keep to the same pause as network ones, and restart it when they close.
  const engine::Ref<Vantor> self = this;
  // Both callbacks test the Ref, so that once it is empty the pause counts as over and no timer is
  // restarted.
  _PelkoAds->SetFullScreenPause({[self] { return !self || self->canShowAd; },
                                 [self] {
                                   if (self) self->ResetAdTimer();
                                 }});
  // Subscribed before Initialize below, so an outcome reported during that call is not missed.
  PelkoAds::PelkoAds::OnAdsInitialized->Add(this, &Vantor::OnCrosspromoInitialized);
  PelkoAds::PelkoAds::OnAdsInitializeFailed->Add(this, &Vantor::OnCrosspromoInitializeFailed);
  PelkoAds::PelkoAds::OnCrossPromoAdDisplayed->Add(this, &Vantor::CrossPromoAdDisplayedEvent);
  PelkoAds::PelkoAds::OnCrossPromoAdClicked->Add(this, &Vantor::CrossPromoAdClickedEvent);
  _PelkoAds->Initialize();
}

// Either outcome removes both start-up handlers, so the first one to arrive settles the matter and
// the other cannot follow.
void Vantor::OnCrosspromoInitialized() {
  PelkoAds::PelkoAds::OnAdsInitialized->Remove(this, &Vantor::OnCrosspromoInitialized);
  PelkoAds::PelkoAds::OnAdsInitializeFailed->Remove(this, &Vantor::OnCrosspromoInitializeFailed);
  IsCrosspromoInitialized = true;
}

void Vantor::OnCrosspromoInitializeFailed() {
  PelkoAds::PelkoAds::OnAdsInitialized->Remove(this, &Vantor::OnCrosspromoInitialized);
  PelkoAds::PelkoAds::OnAdsInitializeFailed->Remove(this, &Vantor::OnCrosspromoInitializeFailed);
  SharedUtils::ShowWarning_VT("Crosspromo did not start; no house ads in this run.");
}

void Vantor::UnsubscribeCrosspromo() {
  PelkoAds::PelkoAds::OnAdsInitialized->Remove(this, &Vantor::OnCrosspromoInitialized);
  PelkoAds::PelkoAds::OnAdsInitializeFailed->Remove(this, &Vantor::OnCrosspromoInitializeFailed);
  PelkoAds::PelkoAds::OnCrossPromoAdDisplayed->Remove(this, &Vantor::CrossPromoAdDisplayedEvent);
  PelkoAds::PelkoAds::OnCrossPromoAdClicked->Remove(this, &Vantor::CrossPromoAdClickedEvent);
}

void Vantor::CrossPromoAdDisplayedEvent(Shared::AdTypes adType, std::string ApplicationName) {
  CrossPromoAdDisplayed(adType, ApplicationName);
}

void Vantor::CrossPromoAdClickedEvent(Shared::AdTypes adType, std::string ApplicationName) {
  CrossPromoAdClicked(adType, ApplicationName);
}

// Hides the mediation service's banner once AdMob has one, so that the two do not show together.
void Vantor::OnAdMobBannerSuccessfullyLoaded() {
  SharedUtils::ShowMessage_VT("Destroying Banner.");
  Mediation().HideBanner();
}

void Vantor::OnAdMobBannerFailedToLoad() {
  // The handler takes itself off first, so only the first AdMob failure leads to ShowBanner.
  if (_AdMob) _AdMob->OnBannerLoadFailed.Remove(this, &Vantor::OnAdMobBannerFailedToLoad);
  ShowBanner();
}

// Does nothing until Initialize has attached the consent component. After that it opens the
// dialogue even for a user who has already answered.
void Vantor::ShowConsentDialogue() {
  if (_Privacy) _Privacy->ShowConsent();
}

// Takes the full HideConsent path, so it can also start the mediation, and it rereads the stored
// answer.
void Vantor::HideConsentDialogue() {
  if (_Privacy) _Privacy->HideConsent();
}

}  // namespace PelkoLabs::Vantor
