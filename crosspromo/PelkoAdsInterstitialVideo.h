#pragma once
// The full-screen house-ad video: a loader until the video is prepared, then the video with its
// remaining seconds; the close button appears after 5 s of playback, and at the end the still
// image and a replay button replace the video. The close button always comes: when the video never
// becomes ready, or ends before the delay, it appears once the delay has passed anyway.
#include <memory>
#include <string>

#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"

namespace PelkoLabs::PelkoAds {

class PelkoAdsInterstitialVideo : public PelkoAdsView {
 public:
  PelkoAdsInterstitialVideo() : PelkoAdsView(AdTypes::INTERSTITIALVIDEO) {}
  PelkoAdData Components;
  engine::Ref<engine::GameObject> LoaderPanel;
  engine::Ref<engine::GameObject> ReplayButton;
  engine::Ref<engine::Text> VideoTimer;
  PelkoAds* _pelkoAds = nullptr;
  engine::Ref<engine::VideoPlayer> player;  // the one on the view's own object
  std::shared_ptr<engine::Texture> InterstitialVideoTex;
  float CloseTimer = -1.0f;
  double videoTimer = 0.0;
  double videoMaxTimer = 0.0;
  std::string videoURL;
  bool adStarted = false;

  static constexpr float kCloseDelay = 5.0f;

  void CreateAd(const std::string& name, const std::string& promo, const std::string& url, const std::string& videoURL,
                PelkoAds* pelkoAds);
  void SetAppRating();
  void OnVideoLoaded(engine::VideoPlayer* source);
  void OnVideoEnded(engine::VideoPlayer* source);
  void ReplayVideo();
  // Counts in real time, so the close button comes also while the game is paused.
  engine::Task StartTimer();
  void CloseInterstitial();
  engine::Button* FullScreenCloseButton() const override { return Components.CloseBtn.get(); }

  void Awake() override;

 private:
  void ShowClose();
  // Offers the close button after the delay when the video has not started by then.
  engine::Task CloseIfNeverReady();
  engine::Coroutine timer_;
  bool closeShown_ = false;
};

}  // namespace PelkoLabs::PelkoAds
