/*
 * Ads here are small objects over a shared simulated network: a load asks the network for an
 * outcome and later hands back an ad or an error, and a show puts the ad on the network's screen.
 * Each banner and full-screen ad shares ownership of the network, while callbacks that may outlive
 * an ad hold only weak references to it. Full-screen ads share one base that enforces single use
 * and fires the events in order. Ad unit ids are ignored, so the outcome depends only on the
 * network's draws.
 */
#include "services/ads/SimulatedAdMobService.h"

#include <utility>

#include "services/ads/SimulatedNativeImages.h"

namespace services {
namespace {

using Network = std::shared_ptr<SimulatedAdNetwork>;

// Must be owned by a shared_ptr before LoadAd is called, because LoadAd uses shared_from_this.
// CreateBannerView sees to that.
class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(Network network, int width, int height, AdPosition position)
      : network_(std::move(network)), width_(width), height_(height), position_(position) {}
  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    // Weak, so a waiting load does not keep a dropped banner alive. Both callbacks also check
    // destroyed_, since Destroy may come between the request and its answer while the owner still
    // holds the object.
    std::weak_ptr<SimBanner> self = shared_from_this();
    network_->Load(
        "banner",
        [self] {
          auto b = self.lock();
          if (!b || b->destroyed_) return;
          // The strip goes up before the handlers run, so a handler that calls Destroy takes it
          // down again. The locked pointer keeps the banner alive until the last handler returns,
          // even if one of them drops the owner's reference.
          b->network_->ShowBanner(SimulatedAdMobService::kNetworkName, b->position_, b->width_, b->height_);
          if (b->onLoaded) b->onLoaded();
          if (b->events.impression) b->events.impression();
        },
        [self](const AdError& error) {
          auto b = self.lock();
          if (b && !b->destroyed_ && b->onLoadFailed) b->onLoadFailed(error);
        });
  }
  void Destroy() override {
    // Strips are keyed by network name, and the destructor calls Destroy again. Without this
    // check, that second call could hide a strip that a newer banner has since put up.
    if (destroyed_) return;
    destroyed_ = true;
    network_->HideBanner(SimulatedAdMobService::kNetworkName);
  }
  ~SimBanner() override { Destroy(); }

 private:
  Network network_;
  int width_, height_;
  AdPosition position_;
  bool destroyed_ = false;
};

// What the three full-screen formats share: shown at most once, never after Destroy.
template <class Base>
class SimFullScreen : public Base {
 public:
  SimFullScreen(Network network, FullScreenKind kind) : network_(std::move(network)), kind_(kind) {}
  // The last condition covers the whole network, so an ad of another format or service also makes
  // this false until it is closed.
  bool CanShowAd() const override { return !used_ && !destroyed_ && !network_->FullScreenShowing(); }
  void Destroy() override { destroyed_ = true; }

 protected:
  // Checks run from the ad's own state, through the random failure draw, to whether the screen is
  // free. Only when all three pass do opened, impression and paid fire, in that order and inside
  // the call; closed follows when the close button is pressed.
  void ShowWith(std::function<void()> onReward) {
    auto& ev = this->events;
    if (used_ || destroyed_) {
      Fail(AdError{1, "The ad has already been shown or destroyed."});
      return;
    }
    if (network_->DrawShowFailure()) {
      // A drawn failure uses the ad up, so the owner has to load another. A refusal by the screen
      // further down leaves used_ false, and the same ad can be shown later.
      used_ = true;
      Fail(AdError{0, "Internal error while showing the ad."});
      return;
    }
    // The screen keeps the close callback for as long as the ad is up, which may be longer than
    // this object lives. The token expires with the object, so the raw events pointer is followed
    // only while its target exists. Destroy does not expire it: a destroyed ad that is still held
    // reports its close.
    std::weak_ptr<bool> alive = alive_;
    // The events go to whatever the ad's owner set at the moment they fire.
    AdEvents* events = &ev;
    auto closed = [alive, events] {
      if (!alive.expired() && events->closed) events->closed();
    };
    if (!network_->ShowFullScreen(kind_, SimulatedAdMobService::kNetworkName, closed, std::move(onReward))) {
      Fail(AdError{1, "Another ad is showing."});
      return;
    }
    // Set before the handlers run, so one that asks CanShowAd or calls Show again finds the ad
    // already used.
    used_ = true;
    if (ev.opened) ev.opened();
    if (ev.impression) ev.impression();
    if (ev.paid) ev.paid(AdValue{"USD", 1200});
  }
  void Fail(const AdError& error) {
    if (this->events.failedToShow) this->events.failedToShow(error);
  }
  Network network_;
  FullScreenKind kind_;
  bool used_ = false;
  bool destroyed_ = false;
  // Only its lifetime matters; the stored value is not read.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SimInterstitial : public SimFullScreen<InterstitialAd> {
 public:
  using SimFullScreen::SimFullScreen;
  void Show() override { ShowWith({}); }
};

class SimAppOpen : public SimFullScreen<AppOpenAd> {
 public:
  using SimFullScreen::SimFullScreen;
  void Show() override { ShowWith({}); }
};

class SimRewarded : public SimFullScreen<RewardedAd> {
 public:
  using SimFullScreen::SimFullScreen;
  void Show(std::function<void(const Reward&)> onReward) override {
    // Captures the caller's callback and not the ad, so the reward still arrives if the ad object
    // is dropped while its video plays.
    ShowWith([onReward = std::move(onReward)] {
      if (onReward) onReward(Reward{"coins", 10});
    });
  }
};

// Every loaded native ad carries the same fixed texts and pictures, and a load only decides
// whether one is delivered.
class SimNative : public NativeAd {
 public:
  std::string GetHeadlineText() const override { return "Arcade Tycoon"; }
  std::string GetCallToActionText() const override { return "Install"; }
  std::string GetAdvertiserText() const override { return "Test advertiser"; }
  std::shared_ptr<engine::Texture> GetIconTexture() const override { return icon_; }
  std::shared_ptr<engine::Texture> GetAdChoicesLogoTexture() const override { return adChoices_; }
  // Nothing counts impressions or takes taps here; any object is accepted.
  bool RegisterView(NativeAdView, engine::GameObject* object) override { return object != nullptr; }
  void Destroy() override {}

 private:
  std::shared_ptr<engine::Texture> icon_ = SimulatedNativeIcon();
  std::shared_ptr<engine::Texture> adChoices_ = SimulatedAdChoicesLogo();
};

// `Ad` is the interface the caller sees and `Sim` the class built for it. The ad is created when
// the answer is delivered, not when it is requested. `done` must be callable, and gets either an
// ad with no error or a null ad with the error.
template <class Ad, class Sim>
void LoadFullScreen(const Network& network, const char* what, FullScreenKind kind, LoadCallback<Ad> done) {
  network->Load(
      what, [network, kind, done] { done(std::make_shared<Sim>(network, kind), std::nullopt); },
      [done](const AdError& error) { done(nullptr, error); });
}

}  // namespace

SimulatedAdMobService::SimulatedAdMobService(std::shared_ptr<SimulatedAdNetwork> network)
    : network_(std::move(network)) {
  // The network has no way to remove a single listener and may outlive this service. Holding the
  // slot weakly turns the listener into a no-op once the service is gone, and going through the
  // slot lets a later SetAppStateListener take effect without registering again.
  std::weak_ptr<std::function<void(AppState)>> listener = appState_;
  network_->AddPauseListener([listener](bool paused) {
    auto l = listener.lock();
    if (l && *l) (*l)(paused ? AppState::Background : AppState::Foreground);
  });
}

void SimulatedAdMobService::Initialize(std::function<void()> onComplete) {
  // Goes through the network's queue, so onComplete does not run inside Initialize even when the
  // minimum latency is zero.
  network_->Later(network_->settings().minLatency, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void SimulatedAdMobService::SetAppStateListener(std::function<void(AppState)> listener) {
  *appState_ = std::move(listener);
}

// Integer arithmetic: a width of 728 gives 36400 / 320 = 113, while 300 gives 46 and is raised to
// 50.
int SimulatedAdMobService::AnchoredAdaptiveBannerHeight(int width) const {
  // About the standard banner's proportions, never below its 50 points.
  return width * 50 / 320 < 50 ? 50 : width * 50 / 320;
}

// Nothing appears yet: the strip is put up when a LoadAd on the returned view is filled.
std::shared_ptr<BannerView> SimulatedAdMobService::CreateBannerView(const std::string&, int width, int height,
                                                                    AdPosition position) {
  return std::make_shared<SimBanner>(network_, width, height, position);
}

void SimulatedAdMobService::LoadInterstitialAd(const std::string&, const AdRequest& request,
                                               LoadCallback<InterstitialAd> done) {
  // Recorded before the outcome is known, so failed loads count too. The four Load methods of this
  // class do this; a banner's LoadAd does not.
  lastRequest_ = request;
  LoadFullScreen<InterstitialAd, SimInterstitial>(network_, "interstitial", FullScreenKind::Interstitial,
                                                  std::move(done));
}

void SimulatedAdMobService::LoadRewardedAd(const std::string&, const AdRequest& request,
                                           LoadCallback<RewardedAd> done) {
  lastRequest_ = request;
  LoadFullScreen<RewardedAd, SimRewarded>(network_, "rewarded ad", FullScreenKind::Rewarded, std::move(done));
}

void SimulatedAdMobService::LoadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest& request,
                                          LoadCallback<AppOpenAd> done) {
  lastRequest_ = request;
  LoadFullScreen<AppOpenAd, SimAppOpen>(network_, "app open ad", FullScreenKind::AppOpen, std::move(done));
}

void SimulatedAdMobService::LoadNativeAd(const std::string&, const AdRequest& request,
                                         std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                                         std::function<void(const AdError&)> onFailed) {
  lastRequest_ = request;
  // Both callbacks are called without an empty check, so callers must supply both.
  network_->Load(
      "native ad", [onLoaded] { onLoaded(std::make_shared<SimNative>()); },
      [onFailed](const AdError& error) { onFailed(error); });
}

}  // namespace services
