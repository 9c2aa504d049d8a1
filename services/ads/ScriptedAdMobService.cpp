/*
 * Records AdMob calls as text and answers them through the service's answer queue. A load notes
 * the call, reads the outcome the test has set at that moment and posts the callback; showing an
 * ad works the same way and raises the ad's events from the posted answer. Full-screen formats
 * share ScriptedFullScreenAd, which the service keeps in its list, while banners and native ads
 * have classes of their own. The ads hold references to the service or its call list, so the
 * service must outlive them.
 */
#include "services/ads/ScriptedAdMobService.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Texture.h"
#include "services/ScriptedCalls.h"

namespace services {
namespace {

// Joined with commas in the map's key order, whatever the order of insertion: npa=1 and a=b give
// "a=b,npa=1". No extras give an empty string.
std::string Extras(const AdRequest& request) {
  std::string out;
  for (const auto& [key, value] : request.extras) out += (out.empty() ? "" : ",") + key + "=" + value;
  return out;
}

// The rewarded and app-open formats of the double are the one scripted ad behind their interfaces.
class RewardedFacade : public RewardedAd {
 public:
  explicit RewardedFacade(std::shared_ptr<ScriptedFullScreenAd> ad) : ad_(std::move(ad)) {}
  bool CanShowAd() const override { return ad_->CanShowAd(); }
  void Show(std::function<void(const Reward&)> onReward) override {
    // The caller sets its handlers on this facade, but the inner ad raises the events, so they are
    // copied over at each show. A handler set after Show does not reach the inner ad.
    ad_->events = events;
    ad_->ShowWithReward(std::move(onReward));
  }
  void Destroy() override { ad_->Destroy(); }

 private:
  std::shared_ptr<ScriptedFullScreenAd> ad_;
};

class AppOpenFacade : public AppOpenAd {
 public:
  explicit AppOpenFacade(std::shared_ptr<ScriptedFullScreenAd> ad) : ad_(std::move(ad)) {}
  bool CanShowAd() const override { return ad_->CanShowAd(); }
  void Show() override {
    ad_->events = events;
    // Passes no reward callback, and the outcome comes from the service's `show` setting.
    ad_->Show();
  }
  void Destroy() override { ad_->Destroy(); }

 private:
  std::shared_ptr<ScriptedFullScreenAd> ad_;
};

// Must be owned by a shared_ptr, as CreateBannerView makes it, because LoadAd calls
// shared_from_this.
class ScriptedBanner : public BannerView, public std::enable_shared_from_this<ScriptedBanner> {
 public:
  explicit ScriptedBanner(ScriptedAdMobService& service) : service_(service) {}
  void LoadAd(const AdRequest& request) override {
    service_.calls.push_back("Banner.LoadAd(" + Extras(request) + ")");
    // Copied now, so a test that changes the setting afterwards affects later loads only.
    const LoadAnswer answer = service_.banner;
    // Weak, so that a queued answer does not keep the banner alive; one released or destroyed
    // meanwhile gets no callback.
    std::weak_ptr<ScriptedBanner> self = shared_from_this();
    service_.answers.Post([self, answer] {
      auto banner = self.lock();
      if (!banner || banner->destroyed_) return;
      // LoadAnswer::Never matches neither line, so the load stays unanswered. The handlers are
      // read here, not when LoadAd was called.
      if (answer == LoadAnswer::Loaded && banner->onLoaded) banner->onLoaded();
      if (answer == LoadAnswer::Failed && banner->onLoadFailed) banner->onLoadFailed(AdError{3, "No fill"});
    });
  }
  void Destroy() override {
    service_.calls.push_back("Banner.Destroy()");
    destroyed_ = true;
  }

 private:
  ScriptedAdMobService& service_;
  bool destroyed_ = false;
};

// Records its registered views as "Native.RegisterView(Icon,<object name>)".
class ScriptedNative : public NativeAd {
 public:
  ScriptedNative(std::vector<std::string>& calls, bool images) : calls_(calls) {
    // Both textures stay null, which is how the interface reports a missing picture.
    if (!images) return;
    icon_ = engine::Texture::Create("Native icon", 2, 2);
    adChoices_ = engine::Texture::Create("Native AdChoices", 2, 1);
  }
  std::string GetHeadlineText() const override { return "Headline"; }
  std::string GetCallToActionText() const override { return "Install"; }
  std::string GetAdvertiserText() const override { return "Advertiser"; }
  std::shared_ptr<engine::Texture> GetIconTexture() const override { return icon_; }
  std::shared_ptr<engine::Texture> GetAdChoicesLogoTexture() const override { return adChoices_; }
  bool RegisterView(NativeAdView view, engine::GameObject* object) override {
    calls_.push_back(std::string("Native.RegisterView(") + ToString(view) + "," + (object ? object->name() : "null") + ")");
    // A null object is still recorded, as "null", but refused.
    return object != nullptr;
  }
  // Only sets the flag; unlike the other ads' Destroy, it records no call.
  void Destroy() override { destroyed = true; }
  bool destroyed = false;

 private:
  std::vector<std::string>& calls_;
  std::shared_ptr<engine::Texture> icon_, adChoices_;
};

}  // namespace

void ScriptedFullScreenAd::ShowWithReward(std::function<void(const Reward&)> onReward) {
  service_.calls.push_back(format_ + ".Show()");
  // The format text picks the setting, so it must match the "Rewarded" that LoadRewardedAd passes
  // to Make.
  const ShowAnswer answer = format_ == "Rewarded" ? service_.rewardedShow : service_.show;
  const double amount = service_.rewardAmount;
  // The raw `this` relies on the service's ad list, where Make stores the ad, to keep it alive
  // until the answer runs.
  service_.answers.Post([this, answer, onReward, amount] {
    if (answer == ShowAnswer::FailedToShow) {
      if (events.failedToShow) events.failedToShow(AdError{1, "Ad failed to show"});
      return;
    }
    if (events.opened) events.opened();
    if (events.impression) events.impression();
    // No reward and no closed event here; the test raises closed later through Close().
    if (answer == ShowAnswer::StaysOpen) return;
    // With the default settings a rewarded ad raises opened, impression, a reward of 10 coins,
    // then closed. Show() passes an empty callback, so other formats skip the reward.
    if (answer == ShowAnswer::ClosedWithReward && onReward) onReward(Reward{"coins", amount});
    if (events.closed) events.closed();
    // Covers a reward that arrives after the closed event, which a listener must not lose.
    if (answer == ShowAnswer::RewardAfterClose && onReward) onReward(Reward{"coins", amount});
  });
}

void ScriptedFullScreenAd::Destroy() {
  service_.calls.push_back(format_ + ".Destroy()");
  // CanShowAd() is false from now on, but the ad stays in the service's list for the test to
  // inspect.
  destroyed = true;
}

void ScriptedFullScreenAd::Close() {
  if (events.closed) events.closed();
}

std::shared_ptr<ScriptedFullScreenAd> ScriptedAdMobService::Make(const std::string& format) {
  auto ad = std::make_shared<ScriptedFullScreenAd>(*this, format);
  ads.push_back(ad);
  return ad;
}

// Searches from the newest ad back; null when none of that format was made. The formats are
// "Interstitial", "Rewarded" and "AppOpen".
std::shared_ptr<ScriptedFullScreenAd> ScriptedAdMobService::LastAd(const std::string& format) const {
  for (auto it = ads.rbegin(); it != ads.rend(); ++it)
    if ((*it)->format() == format) return *it;
  return nullptr;
}

void ScriptedAdMobService::SendAppState(AppState state) {
  // Calls the listener directly, not through the answer queue, and does nothing if none is set.
  if (appState_) appState_(state);
}

void ScriptedAdMobService::SetiOSAppPauseOnBackground(bool pause) {
  calls.push_back(std::string("SetiOSAppPauseOnBackground(") + (pause ? "true" : "false") + ")");
}

void ScriptedAdMobService::SetRequestConfiguration(const std::string& tag) {
  calls.push_back("SetRequestConfiguration(" + tag + ")");
}

void ScriptedAdMobService::Initialize(std::function<void()> onComplete) {
  calls.push_back("Initialize()");
  // Failed and Never have the same effect here: onComplete is not called.
  if (init == LoadAnswer::Loaded) answers.Post(std::move(onComplete));
}

std::shared_ptr<BannerView> ScriptedAdMobService::CreateBannerView(const std::string& adUnitId, int width, int height,
                                                                   AdPosition position) {
  // A 320 by 50 banner at the top is recorded as "CreateBannerView(unit,320x50,Top)". The load
  // outcome is decided later, in LoadAd.
  calls.push_back("CreateBannerView(" + adUnitId + "," + std::to_string(width) + "x" + std::to_string(height) + "," +
                  ToString(position) + ")");
  return std::make_shared<ScriptedBanner>(*this);
}

namespace {

template <class Ad>
void Answer(AnswerQueue& answers, LoadAnswer answer, std::shared_ptr<Ad> ad, LoadCallback<Ad> done) {
  // Nothing is posted, so the caller's load stays pending although its call was recorded.
  if (answer == LoadAnswer::Never) return;
  answers.Post([answer, ad, done] {
    if (answer == LoadAnswer::Loaded) done(ad, std::nullopt);
    else done(nullptr, AdError{3, "No fill"});
  });
}

}  // namespace

void ScriptedAdMobService::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                              LoadCallback<InterstitialAd> done) {
  calls.push_back("LoadInterstitialAd(" + adUnitId + "," + Extras(request) + ")");
  // Made before the answer is posted, so LastAd finds it once this call returns. Other outcomes
  // add no ad to the list.
  std::shared_ptr<InterstitialAd> ad = interstitial == LoadAnswer::Loaded ? Make("Interstitial") : nullptr;
  Answer(answers, interstitial, ad, std::move(done));
}

void ScriptedAdMobService::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                          LoadCallback<RewardedAd> done) {
  calls.push_back("LoadRewardedAd(" + adUnitId + "," + Extras(request) + ")");
  std::shared_ptr<RewardedAd> ad;
  // The list holds the inner ad, not the facade, so a test's Close() works on the object that
  // raises the events.
  if (rewarded == LoadAnswer::Loaded) ad = std::make_shared<RewardedFacade>(Make("Rewarded"));
  Answer(answers, rewarded, ad, std::move(done));
}

void ScriptedAdMobService::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                                         const AdRequest& request, LoadCallback<AppOpenAd> done) {
  calls.push_back("LoadAppOpenAd(" + adUnitId + "," +
                  (orientation == ScreenOrientation::Landscape ? "Landscape" : "Portrait") + "," + Extras(request) +
                  ")");
  std::shared_ptr<AppOpenAd> ad;
  if (appOpen == LoadAnswer::Loaded) ad = std::make_shared<AppOpenFacade>(Make("AppOpen"));
  Answer(answers, appOpen, ad, std::move(done));
}

void ScriptedAdMobService::LoadNativeAd(const std::string& adUnitId, const AdRequest& request,
                                        std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                                        std::function<void(const AdError&)> onFailed) {
  calls.push_back("LoadNativeAd(" + adUnitId + "," + Extras(request) + ")");
  if (native == LoadAnswer::Never) return;
  const LoadAnswer answer = native;
  answers.Post([this, answer, images = nativeHasImages, onLoaded, onFailed] {
    // The native ad is created only when the answer runs, records into this service's calls and is
    // not added to `ads`.
    if (answer == LoadAnswer::Loaded) onLoaded(std::make_shared<ScriptedNative>(calls, images));
    else onFailed(AdError{3, "No fill"});
  });
}

// Matches by prefix, so "Banner." counts banner loads and destroys together.
int ScriptedAdMobService::Count(const std::string& prefix) const { return CountCallsStartingWith(calls, prefix); }

}  // namespace services
