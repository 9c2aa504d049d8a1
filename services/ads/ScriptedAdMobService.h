#pragma once
// An AdMob double for tests: records every call in order ("LoadInterstitialAd(unit,npa=1)",
// "Interstitial.Show()", ...) and answers each with the outcome the test chose. The ads it made
// stay reachable, so a test can close one that stays open or raise its events by hand.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdMobService.h"
#include "services/ads/ScriptedAnswers.h"

namespace services {

class ScriptedAdMobService;

// One scripted full-screen ad of any format.
class ScriptedFullScreenAd : public InterstitialAd {
 public:
  ScriptedFullScreenAd(ScriptedAdMobService& service, std::string format) : service_(service), format_(std::move(format)) {}
  bool canShow = true;
  bool destroyed = false;
  bool CanShowAd() const override { return canShow && !destroyed; }
  void Show() override { ShowWithReward({}); }
  void ShowWithReward(std::function<void(const Reward&)> onReward);
  void Destroy() override;
  // Closes an ad that was left open (ShowAnswer::StaysOpen).
  void Close();
  const std::string& format() const { return format_; }

 private:
  ScriptedAdMobService& service_;
  std::string format_;
};

class ScriptedAdMobService : public AdMobService {
 public:
  std::vector<std::string> calls;
  AnswerQueue answers;
  LoadAnswer init = LoadAnswer::Loaded;
  LoadAnswer banner = LoadAnswer::Loaded;
  LoadAnswer interstitial = LoadAnswer::Loaded;
  LoadAnswer rewarded = LoadAnswer::Loaded;
  LoadAnswer appOpen = LoadAnswer::Loaded;
  LoadAnswer native = LoadAnswer::Loaded;
  bool nativeHasImages = true;  // false: native ads bring neither icon nor AdChoices logo
  ShowAnswer show = ShowAnswer::Closed;       // interstitial and app-open ads
  ShowAnswer rewardedShow = ShowAnswer::ClosedWithReward;
  double rewardAmount = 10;

  // The ads made so far, newest last.
  std::vector<std::shared_ptr<ScriptedFullScreenAd>> ads;
  std::shared_ptr<ScriptedFullScreenAd> LastAd(const std::string& format) const;
  // Raises an app-state change as the platform would.
  void SendAppState(AppState state);

  void SetiOSAppPauseOnBackground(bool pause) override;
  void SetRequestConfiguration(const std::string& tag) override;
  void Initialize(std::function<void()> onComplete) override;
  void SetAppStateListener(std::function<void(AppState)> listener) override { appState_ = std::move(listener); }
  int AnchoredAdaptiveBannerHeight(int) const override { return 50; }
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, int width, int height,
                                               AdPosition position) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> done) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) override;
  void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done) override;
  void LoadNativeAd(const std::string& adUnitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                    std::function<void(const AdError&)> onFailed) override;

  int Count(const std::string& prefix) const;
  void Flush() { answers.Flush(); }

 private:
  friend class ScriptedFullScreenAd;
  std::shared_ptr<ScriptedFullScreenAd> Make(const std::string& format);
  std::function<void(AppState)> appState_;
};

}  // namespace services
