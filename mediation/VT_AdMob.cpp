/*
 * Connects the mediation layer to the AdMob service for banner, interstitial, rewarded, app-open
 * and native ads. Initialize picks the unit ids and starts the service, whose answer sets off the
 * first request of each format. Every callback given to the service goes through Defer, which
 * queues it in posted_ for Update to run in a later frame, so nothing here happens inside a
 * service call. Loaded ads wait in one member per format; interstitial and rewarded ads move to a
 * second member while shown. Banner and app-open requests check the advertisement switch here, the
 * other formats do not.
 */
#include "mediation/VT_AdMob.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/Vantor.h"
#include "services/ads/AdServices.h"

namespace PelkoLabs::Vantor {

using services::AdError;
using services::AdValue;
using Shared::SharedUtils;

namespace {

// Gives the shortest text that reads back as the same double, independent of locale: 10.0 becomes
// "10". to_chars writes no terminating zero, so the end comes from result.ptr.
std::string Number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// "{0} (currency: {1}, value: {2}", as the paid events have always been logged.
void LogPaid(const std::string& sentence, const AdValue& value) {
  // AdMob counts value in millionths of the currency unit: 12500 stands for 0.0125.
  SharedUtils::ShowMessage_VT(std::string(VT_AdMob::prefix) + sentence + " (currency: " + value.currencyCode +
                              ", value: " + std::to_string(value.valueMicros));
}

}  // namespace

// Wraps fn so that a service callback only queues it, with copies of its arguments, stamped with
// the current frame. The adapter is looked up through the Ref when the callback arrives, and the
// call is dropped if it is gone; fn can therefore hold a plain this, as it runs only from this
// adapter's own queue. posted_ has no lock, so callbacks have to arrive on the thread that runs
// Update.
template <class... Args, class F>
std::function<void(Args...)> VT_AdMob::Defer(F fn) {
  engine::Ref<VT_AdMob> self(this);
  return [self, fn](Args... args) {
    if (VT_AdMob* adapter = self.get())
      adapter->posted_.push_back({engine::Time::frameCount(), [fn, args...] { fn(args...); }});
  };
}

void VT_AdMob::Log(const std::string& message) const { SharedUtils::ShowMessage_VT(prefix + message); }

services::AdMobService& VT_AdMob::Service() {
  if (!service_) service_ = services::AdServices::SharedAdMob();
  return *service_;
}

void VT_AdMob::Update() {
  if (posted_.empty()) return;
  const std::int64_t frame = engine::Time::frameCount();
  // Due entries are moved out before any of them runs, because a callback may start a request that
  // queues more and would upset the loop over posted_. Order of arrival is kept.
  std::vector<Posted> due;
  for (auto it = posted_.begin(); it != posted_.end();) {
    // Strictly older: a callback queued in frame 100 runs in frame 101 at the earliest, even if
    // Update comes later in frame 100.
    if (it->frame < frame) {
      due.push_back(std::move(*it));
      it = posted_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) p.fn();
}

void VT_AdMob::OnDestroy() {
  posted_.clear();
  // Tests the member instead of calling Service(), which would fetch the shared service just to
  // shut down.
  if (service_) service_->SetAppStateListener({});
  if (bannerView) bannerView->Destroy();
}

void VT_AdMob::Initialize() {
  auto& service = Service();
  service.SetiOSAppPauseOnBackground(true);
  // Settled before the service starts, since the requests made on completion read these ids. UDP
  // has no units and gets empty ones; changes to the settings after this point are not picked up.
  adUnits = VTSettings::GetAdmobAdUnits().value_or(AdMobAdUnits{});
  if (VTSettings::GetTestMode()) SetTestIds();
  service.SetRequestConfiguration("unspecified");
  service.Initialize(Defer<>([this] { OnInitComplete(); }));
  service.SetAppStateListener(Defer<services::AppState>([this](services::AppState state) { OnAppStateChanged(state); }));
}

void VT_AdMob::OnInitComplete() {
  Log("Initialization complete.");
  // Listeners hear of the start before the first ads are requested, so what they change can still
  // affect those requests.
  OnInitialized.Invoke();
  RequestAppOpenAd();
  RequestBanner();
  RequestInterstitial();
  RequestRewardedVideo();
  RequestNativeAd();
}

void VT_AdMob::OnAppStateChanged(services::AppState state) {
  Log(std::string("App State is ") + services::ToString(state));
  // Coming back to the foreground is what shows an app-open ad, apart from the very first one,
  // which OnAppOpenLoaded shows itself.
  if (state == services::AppState::Foreground) ShowAppOpenAd();
}

void VT_AdMob::SetTestIds() {
  switch (VTSettings::GetPlatform()) {
    case Shared::Platforms::Google:
      adUnits.BannerId = "ca-app-pub-3940256099942544/6300978111";
      adUnits.InterstitialId = "ca-app-pub-3940256099942544/1033173712";
      adUnits.RewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
      adUnits.NativeId = "ca-app-pub-3940256099942544/2247696110";
      adUnits.AppOpenId = "ca-app-pub-3940256099942544/9257395921";
      break;
    case Shared::Platforms::Apple:
      adUnits.BannerId = "ca-app-pub-3940256099942544/2934735716";
      adUnits.InterstitialId = "ca-app-pub-3940256099942544/4411468910";
      adUnits.RewardedVideoId = "ca-app-pub-3940256099942544/1712485313";
      adUnits.NativeId = "ca-app-pub-3940256099942544/3986624511";
      adUnits.AppOpenId = "ca-app-pub-3940256099942544/5575463023";
      break;
    // These stores have no test set here and keep the ids Initialize took from the settings.
    case Shared::Platforms::Amazon:
    case Shared::Platforms::UDP:
      break;
  }
}

services::AdRequest VT_AdMob::CreateAdRequest() const {
  const Vantor* facade = gameObject().GetComponent<Vantor>();
  services::AdRequest request;
  // "npa" set to "1" asks AdMob for non-personalised ads. That is the default: only a Vantor
  // component on the same object with ConsentGiven set turns it to "0". The value is read for each
  // request, so later consent counts from the next load on.
  request.extras["npa"] = facade && facade->ConsentGiven ? "0" : "1";
  return request;
}

services::AdPosition VT_AdMob::BannerPosotion() const {
  return services::BannerPositionOf(VTSettings::GetBannerPosition());
}

// --- banner ---

void VT_AdMob::RequestBanner() {
  if (!VTSettings::IsAdvertisementsEnabled()) return;
  if (bannerView) {
    // The old view is taken down first, so two banners are never held at once.
    bannerView->Destroy();
    bannerView.reset();
  }
  Log("Requesting Banner Ad");
  auto& service = Service();
  constexpr int kWidth = 320;  // the service's standard banner width
  bannerView = service.CreateBannerView(adUnits.BannerId, kWidth, service.AnchoredAdaptiveBannerHeight(kWidth),
                                        BannerPosotion());
  // A late answer for a view that has been replaced since is not this banner's news.
  std::weak_ptr<services::BannerView> view = bannerView;
  // Callbacks run frames later, when HideBanner or a new request may have changed bannerView; then
  // the two pointers differ and the answer is ignored. The weak pointer also keeps the view from
  // owning itself through its own callbacks.
  auto current = [this, view] { return bannerView && view.lock() == bannerView; };
  bannerView->onLoaded = Defer<>([this, current] {
    if (!current()) return;
    Log("Banner ad loaded.");
    OnBannerLoadSuccessful.Invoke();
  });
  bannerView->onLoadFailed = Defer<AdError>([this, current](const AdError& error) {
    if (!current()) return;
    Log("Banner ad failed to load with error: " + error.message);
    OnBannerLoadFailed.Invoke();
  });
  bannerView->events.opened = Defer<>([this] { Log("Banner ad opening."); });
  bannerView->events.closed = Defer<>([this] { Log("Banner ad closed."); });
  bannerView->events.paid = Defer<AdValue>([](const AdValue& v) { LogPaid("Banner ad received a paid event.", v); });
  isBannerAdShowing = true;
  // Comes after the handlers are attached, so that even an immediate answer is heard.
  bannerView->LoadAd(CreateAdRequest());
}

// The view is destroyed, not just hidden; showing a banner again takes a new RequestBanner and a
// new load.
void VT_AdMob::HideBanner() {
  if (!bannerView) return;
  isBannerAdShowing = false;
  bannerView->Destroy();
  bannerView.reset();
}

// --- interstitial ---

void VT_AdMob::RequestInterstitial() {
  // A waiting ad is given up before its successor has loaded, so none is available until the
  // answer has been processed.
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  Service().LoadInterstitialAd(
      adUnits.InterstitialId, CreateAdRequest(),
      Defer<std::shared_ptr<services::InterstitialAd>, std::optional<AdError>>(
          [this](std::shared_ptr<services::InterstitialAd> ad, std::optional<AdError> error) {
            OnInterstitialLoaded(std::move(ad), std::move(error));
          }));
}

void VT_AdMob::OnInterstitialLoaded(std::shared_ptr<services::InterstitialAd> ad, std::optional<AdError> error) {
  if (error) {
    Log("Interstitial ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    Log("Interstitial ad failed to load.");
    return;
  }
  Log("Interstitial ad loaded.");
  // Requests can overlap, for instance when availability is asked repeatedly. The later answer
  // wins, and the ad it replaces is destroyed rather than just released.
  if (interstitialAd && interstitialAd != ad) interstitialAd->Destroy();
  interstitialAd = ad;
  auto& ev = ad->events;
  ev.opened = Defer<>([this] { Log("Interstitial ad opening."); });
  ev.closed = Defer<>([this] {
    Log("Interstitial ad closed.");
    // Releasing the ad here does not pull the handler away from under itself: Update runs a copy
    // of it, not the one stored in the ad.
    showingInterstitial_.reset();
    Vantor::OnInterstitialAdClosed->Invoke();
    RequestInterstitial();
  });
  ev.impression = Defer<>([this] { Log("Interstitial ad recorded an impression."); });
  ev.clicked = Defer<>([this] { Log("Interstitial ad recorded a click."); });
  // A failed show also leads to a new load, but OnInterstitialAdClosed is not raised, so a caller
  // waiting for that event hears nothing.
  ev.failedToShow = Defer<AdError>([this](const AdError& e) {
    Log("Interstitial ad failed to show with error: " + e.message);
    showingInterstitial_.reset();
    RequestInterstitial();
  });
  ev.paid = Defer<AdValue>([](const AdValue& v) { LogPaid("Interstitial ad received a paid event.", v); });
}

// Not a pure query: a miss discards an ad that can no longer be shown and starts a new load.
bool VT_AdMob::IsInterstitialAvailable() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    Log("Interstitial ad is available.");
    return true;
  }
  Log("Interstitial ad is not available.");
  RequestInterstitial();
  return false;
}

void VT_AdMob::ShowInterstitial() {
  if (IsInterstitialAvailable()) {
    // Shown once: from now on it is not offered again, and its close or failure brings the next one.
    showingInterstitial_ = std::move(interstitialAd);
    // showingInterstitial_ keeps the ad alive while it is on screen. A request made meanwhile
    // touches only interstitialAd, so it cannot destroy the one being shown.
    static_cast<services::InterstitialAd&>(*showingInterstitial_).Show();
    return;
  }
  RequestInterstitial();
  Log("Interstitial ad is not ready yet.");
}

// --- rewarded ---

void VT_AdMob::RequestRewardedVideo() {
  // Unlike the interstitial request, this leaves a waiting ad in place until the new one arrives
  // and replaces it.
  Log("Requesting Rewarded ad.");
  Service().LoadRewardedAd(adUnits.RewardedVideoId, CreateAdRequest(),
                           Defer<std::shared_ptr<services::RewardedAd>, std::optional<AdError>>(
                               [this](std::shared_ptr<services::RewardedAd> ad, std::optional<AdError> error) {
                                 OnRewardedLoaded(std::move(ad), std::move(error));
                               }));
}

void VT_AdMob::OnRewardedLoaded(std::shared_ptr<services::RewardedAd> ad, std::optional<AdError> error) {
  if (error) {
    Log("Rewarded ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    Log("Rewarded ad failed to load.");
    return;
  }
  Log("Rewarded ad loaded.");
  rewardedAd = ad;
  Vantor::OnRewardedVideoLoaded->Invoke();
  auto& ev = ad->events;
  ev.opened = Defer<>([this] { Log("Rewarded ad opening."); });
  ev.closed = Defer<>([this] {
    Log("Rewarded ad closed.");
    showingRewarded_.reset();
    RequestRewardedVideo();
  });
  ev.impression = Defer<>([this] { Log("Rewarded ad recorded an impression."); });
  ev.clicked = Defer<>([this] { Log("Rewarded ad recorded a click."); });
  ev.failedToShow = Defer<AdError>([this](const AdError& e) {
    Log("Rewarded ad failed to show with error: " + e.message);
    showingRewarded_.reset();
    RequestRewardedVideo();
  });
  ev.paid = Defer<AdValue>([](const AdValue& v) { LogPaid("Rewarded ad received a paid event.", v); });
}

// A miss starts a load, so asking again some frames later can succeed without a separate request.
bool VT_AdMob::IsRewardedVideoAvailable() {
  if (rewardedAd) {
    Log("Rewarded ad is available.");
    return true;
  }
  Log("Rewarded ad is not available.");
  RequestRewardedVideo();
  return false;
}

void VT_AdMob::ShowRewardedVideo() {
  if (IsRewardedVideoAvailable()) {
    auto ad = std::move(rewardedAd);
    // The move has emptied rewardedAd, so the same ad is not offered twice; this member holds it
    // until it closes or fails to show.
    showingRewarded_ = ad;
    // One reward per show, however often the service reports it.
    auto granted = std::make_shared<bool>(false);
    // The flag is shared by pointer because Defer copies the lambda for each report; a plain bool
    // inside it would be false in each copy. A new show makes a new flag.
    auto reward = Defer<services::Reward>([this, granted](const services::Reward& r) {
      if (*granted) return;
      *granted = true;
      OnReward(r);
    });
    ad->Show(reward);
    return;
  }
  RequestRewardedVideo();
  Log("Rewarded ad is not ready yet.");
}

void VT_AdMob::OnReward(const services::Reward& reward) {
  Log("Rewarded ad granted a reward: " + Number(reward.amount));
  // The next ad is requested before listeners learn of the completed view.
  RequestRewardedVideo();
  Vantor::OnRewardedVideoCompleted->Invoke();
}

// --- app open ---

void VT_AdMob::RequestAppOpenAd() {
  if (!VTSettings::IsAdvertisementsEnabled()) return;
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  Log("Requesting App Open ad.");
  Service().LoadAppOpenAd(adUnits.AppOpenId, services::ScreenOrientation::Landscape, CreateAdRequest(),
                          Defer<std::shared_ptr<services::AppOpenAd>, std::optional<AdError>>(
                              [this](std::shared_ptr<services::AppOpenAd> ad, std::optional<AdError> error) {
                                OnAppOpenLoaded(std::move(ad), std::move(error));
                              }));
}

void VT_AdMob::OnAppOpenLoaded(std::shared_ptr<services::AppOpenAd> ad, std::optional<AdError> error) {
  if (error) {
    Log("App open ad failed to load with error: " + error->message);
    return;
  }
  if (!ad) {
    Log("App open ad failed to load.");
    return;
  }
  Log("App Open ad loaded. Please background the app and return.");
  appOpenAd = ad;
  // Counts from the moment the load is processed here; IsAppOpenAdAvailable refuses the ad once
  // the clock reaches this time.
  appOpenExpireTime = clock() + APPOPEN_TIMEOUT;
  // Listening before the first show, so that its own close is heard too.
  auto& ev = ad->events;
  ev.opened = Defer<>([this] { Log("App open ad opened."); });
  ev.closed = Defer<>([this] {
    Log("App open ad closed.");
    RequestAppOpenAd();
  });
  ev.impression = Defer<>([this] { Log("App open ad recorded an impression."); });
  ev.clicked = Defer<>([this] { Log("App open ad recorded a click."); });
  // Only logged: the next foreground goes through ShowAppOpenAd, which requests a new ad if the
  // held one can no longer be shown.
  ev.failedToShow =
      Defer<AdError>([this](const AdError& e) { Log("App open ad failed to show with error: " + e.message); });
  ev.paid = Defer<AdValue>([](const AdValue& v) { LogPaid("App open ad received a paid event.", v); });
  // The first ad to load is shown at once. The flag then stays set, so ads loaded later wait for a
  // return to the foreground.
  if (!openAdShownAtfirstStart) {
    Log("Showing App Open ad at first open");
    ShowAppOpenAd();
    openAdShownAtfirstStart = true;
  }
}

bool VT_AdMob::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->CanShowAd() && clock() < appOpenExpireTime;
}

void VT_AdMob::ShowAppOpenAd() {
  if (!VTSettings::IsAdvertisementsEnabled()) return;
  // If none is ready, the replacement is loaded but not shown on arrival, except at first start;
  // it waits for the next call.
  if (IsAppOpenAdAvailable()) appOpenAd->Show();
  else RequestAppOpenAd();
}

// --- native ---

void VT_AdMob::RequestNativeAd() {
  Log("Requesting NativeAd.");
  // The held native ad is destroyed before the load, so whatever displays it loses it even if the
  // request then fails.
  if (nativeAd) {
    nativeAd->Destroy();
    nativeAd.reset();
  }
  Service().LoadNativeAd(
      adUnits.NativeId, CreateAdRequest(), Defer<std::shared_ptr<services::NativeAd>>([this](std::shared_ptr<services::NativeAd> ad) {
        SharedUtils::ShowMessage_VT("Native ad loaded.");
        nativeAd = std::move(ad);
      }),
      Defer<AdError>([](const AdError& e) { SharedUtils::ShowMessage_VT("Native ad failed to load with error: " + e.message); }));
}

bool VT_AdMob::IsNativeAdAvailable() {
  if (nativeAd) {
    Log("Native ad is available.");
    return true;
  }
  Log("Native ad is not available.");
  // Requested only on a miss, because RequestNativeAd would otherwise destroy the ad just reported
  // as available.
  RequestNativeAd();
  return false;
}

}  // namespace PelkoLabs::Vantor
