/*
 * Fills a native card and plays its video once the player has prepared it. BuildAd shows the
 * loader and starts the prepare, and OnVideoLoaded hides the loader and plays. Awake has to find
 * the player first: without one, nothing is prepared and the loader stays up.
 */
#include "crosspromo/PelkoAdsNativeVideo.h"

#include "crosspromo/CreativeVideo.h"
#include "crosspromo/PelkoAds.h"

namespace PelkoLabs::PelkoAds {

void PelkoAdsNativeVideo::Awake() { player = gameObject().GetComponent<engine::VideoPlayer>(); }

void PelkoAdsNativeVideo::SetAppRating() { SetRating(Components.RateStarsFill, Components.RateStarsValue); }

void PelkoAdsNativeVideo::CreateAd(PelkoAds* pelkoAds, const std::string& name, const std::string& promo,
                                   const std::string& videoURL, const std::string& url) {
  _pelkoAds = pelkoAds;
  // The two methods take the addresses in opposite order, and both are strings, so a swap would
  // still compile.
  BuildAd(name, promo, url, videoURL);
}

void PelkoAdsNativeVideo::BuildAd(const std::string& name, const std::string& promo, const std::string& url,
                                  const std::string& videoURL) {
  if (LoaderPanel) LoaderPanel->SetActive(true);
  if (player) {
    SetCreativeVideo(*player, videoURL);
    // Removing first leaves one subscription if the card is built again.
    player->prepareCompleted.Remove(this, &PelkoAdsNativeVideo::OnVideoLoaded);
    player->prepareCompleted.Add(this, &PelkoAdsNativeVideo::OnVideoLoaded);
    player->Prepare();
  }
  SetTexture(Components.Icon, _pelkoAds ? _pelkoAds->nativeIcon : nullptr);
  SetText(Components.Name, name);
  SetText(Components.PromoText, promo);
  SetAppRating();
  BindStoreLink(Components.DownloadBtn.get(), name, url);
  ReportDisplayed();
}

void PelkoAdsNativeVideo::OnVideoLoaded(engine::VideoPlayer*) {
  if (LoaderPanel) LoaderPanel->SetActive(false);
  if (!player) return;
  player->Play();
  player->loopPointReached.Remove(this, &PelkoAdsNativeVideo::OnVideoEnded);
  player->loopPointReached.Add(this, &PelkoAdsNativeVideo::OnVideoEnded);
  // Dropped so that a later prepare event does not start playback again; BuildAd subscribes anew.
  player->prepareCompleted.Remove(this, &PelkoAdsNativeVideo::OnVideoLoaded);
}

void PelkoAdsNativeVideo::OnVideoEnded(engine::VideoPlayer*) {
  if (player) player->loopPointReached.Remove(this, &PelkoAdsNativeVideo::OnVideoEnded);
}

}  // namespace PelkoLabs::PelkoAds
