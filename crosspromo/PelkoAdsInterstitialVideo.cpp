/*
 * Takes a full-screen video ad from loader to playback to a still image with a replay button.
 * CreateAd fills the view and prepares the player; the prepare event then brings OnVideoLoaded,
 * which plays and starts StartTimer, and the end event brings OnVideoEnded. Awake has to find the
 * player before CreateAd runs, or no video is prepared. Two coroutines share CloseTimer and
 * closeShown_ to decide when the close button appears.
 */
#include "crosspromo/PelkoAdsInterstitialVideo.h"

#include <cmath>

#include "crosspromo/CreativeVideo.h"
#include "crosspromo/PelkoAds.h"

namespace PelkoLabs::PelkoAds {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

}  // namespace

void PelkoAdsInterstitialVideo::Awake() { player = gameObject().GetComponent<engine::VideoPlayer>(); }

void PelkoAdsInterstitialVideo::SetAppRating() { SetRating(Components.RateStarsFill, Components.RateStarsValue); }

void PelkoAdsInterstitialVideo::CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                                         const std::string& videoURL, PelkoAds* pelkoAds) {
  _pelkoAds = pelkoAds;
  // Keeps the texture the image shows now, because OnVideoEnded replaces it with the still and
  // ReplayVideo has to put it back.
  InterstitialVideoTex = Components.AdImage ? Components.AdImage->texture : nullptr;
  SetActive(LoaderPanel, true);
  SetActive(ReplayButton, false);
  SetTexture(Components.Icon, pelkoAds ? pelkoAds->interstitialIcon : nullptr);
  this->videoURL = videoURL;
  // A negative value means playback has not begun; CloseIfNeverReady tests for it, and
  // OnVideoLoaded sets it to 0.
  CloseTimer = -1.0f;
  if (player) {
    SetCreativeVideo(*player, videoURL);
    // Subscribed once, and before Prepare, so that the event finds its handler.
    player->prepareCompleted.Remove(this, &PelkoAdsInterstitialVideo::OnVideoLoaded);
    player->prepareCompleted.Add(this, &PelkoAdsInterstitialVideo::OnVideoLoaded);
    player->Prepare();
  }
  SetText(Components.Name, name);
  SetText(Components.PromoText, promo);
  closeShown_ = false;
  if (Components.CloseBtn) Components.CloseBtn->gameObject().SetActive(false);
  SetAppRating();
  BindStoreLink(Components.DownloadBtn.get(), name, url);
  if (Components.CloseBtn) {
    Components.CloseBtn->onClick.RemoveListener(this, &PelkoAdsInterstitialVideo::CloseInterstitial);
    Components.CloseBtn->onClick.AddListener(this, &PelkoAdsInterstitialVideo::CloseInterstitial);
  }
  // Started even without a player, since the close button was hidden above and StartTimer runs
  // only after playback begins.
  StartCoroutine(CloseIfNeverReady());
  ReportDisplayed();
}

void PelkoAdsInterstitialVideo::OnVideoLoaded(engine::VideoPlayer*) {
  SetActive(LoaderPanel, false);
  if (!player) return;
  player->Play();
  SetActive(ReplayButton, false);
  player->loopPointReached.Remove(this, &PelkoAdsInterstitialVideo::OnVideoEnded);
  player->loopPointReached.Add(this, &PelkoAdsInterstitialVideo::OnVideoEnded);
  CloseTimer = 0.0f;
  videoTimer = videoMaxTimer = player->length();
  player->prepareCompleted.Remove(this, &PelkoAdsInterstitialVideo::OnVideoLoaded);
  adStarted = true;
  // An earlier loop left running would add its own second to CloseTimer on each tick and bring the
  // button too soon.
  StopCoroutine(timer_);
  timer_ = StartCoroutine(StartTimer());
}

void PelkoAdsInterstitialVideo::ShowClose() {
  closeShown_ = true;
  if (!Components.CloseBtn) return;
  Components.CloseBtn->gameObject().SetActive(true);
  Components.CloseBtn->SetInteractable(true);
}

engine::Task PelkoAdsInterstitialVideo::StartTimer() {
  // Counting goes on past the video's end until the close button has come.
  while (adStarted || !closeShown_) {
    engine::WaitForSecondsRealtime second{1.0f};
    co_await second;
    CloseTimer += 1.0f;
    // Passes at the fifth one-second tick. A replay sets CloseTimer back to 0 but leaves
    // closeShown_ set, so a button already shown stays.
    if (CloseTimer >= kCloseDelay && !closeShown_) ShowClose();
    if (!adStarted) continue;
    if (videoTimer > 0.0 && player) {
      // Taken from the player's position, not from counted ticks: 8 s into a 20 s video leaves 12,
      // shown as "12" with a fill of 0.6.
      videoTimer = videoMaxTimer - player->time();
      if (Components.CloseFill)
        Components.CloseFill->SetFillAmount(static_cast<float>(videoMaxTimer > 0.0 ? videoTimer / videoMaxTimer : 0.0));
      SetText(VideoTimer, std::to_string(static_cast<long long>(std::llround(videoTimer))));
    } else {
      // Ends the countdown only; the loop itself goes on while closeShown_ is still false.
      videoTimer = 0.0;
      adStarted = false;
    }
  }
}

engine::Task PelkoAdsInterstitialVideo::CloseIfNeverReady() {
  engine::WaitForSecondsRealtime delay{kCloseDelay};
  co_await delay;
  if (CloseTimer < 0.0f && !closeShown_) ShowClose();
}

void PelkoAdsInterstitialVideo::OnVideoEnded(engine::VideoPlayer*) {
  // Dropped after one ending; ReplayVideo subscribes again for the next.
  if (player) player->loopPointReached.Remove(this, &PelkoAdsInterstitialVideo::OnVideoEnded);
  if (VideoTimer) VideoTimer->gameObject().SetActive(false);
  SetTexture(Components.AdBG, _pelkoAds ? _pelkoAds->interstitialAdImage : nullptr);
  SetTexture(Components.AdImage, _pelkoAds ? _pelkoAds->interstitialAdImage : nullptr);
  SetActive(ReplayButton, true);
}

void PelkoAdsInterstitialVideo::ReplayVideo() {
  if (!player || !player->isPrepared()) return;
  player->Play();
  CloseTimer = 0.0f;
  videoTimer = videoMaxTimer = player->length();
  SetActive(ReplayButton, false);
  if (VideoTimer) VideoTimer->gameObject().SetActive(true);
  SetTexture(Components.AdBG, InterstitialVideoTex);
  SetTexture(Components.AdImage, InterstitialVideoTex);
  // Must be set before StartTimer starts: with the close button already shown, the loop would
  // otherwise end at once.
  adStarted = true;
  StopCoroutine(timer_);
  timer_ = StartCoroutine(StartTimer());
  player->loopPointReached.Remove(this, &PelkoAdsInterstitialVideo::OnVideoEnded);
  player->loopPointReached.Add(this, &PelkoAdsInterstitialVideo::OnVideoEnded);
}

void PelkoAdsInterstitialVideo::CloseInterstitial() {
  PelkoAds* manager = _pelkoAds;
  if (manager) manager->ResetAdTimer();
  ReleaseTargetTexture(player.get());
  // With no manager the view destroys itself; otherwise the manager removes the ad by its format.
  if (!manager) {
    engine::Destroy(&gameObject());
    return;
  }
  manager->DestroyAd(AdTypes::INTERSTITIALVIDEO);
}

}  // namespace PelkoLabs::PelkoAds
