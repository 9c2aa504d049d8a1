// Putting the video formats on screen (interstitial video, video, native video) and taking them off.
#include "crosspromo/CreativeVideo.h"
#include "crosspromo/FileLink.h"
#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoAdsInterstitialVideo.h"
#include "crosspromo/PelkoAdsNativeVideo.h"
#include "crosspromo/PelkoAdsShowSupport.h"
#include "crosspromo/PelkoAdsVideo.h"
#include "crosspromo/PelkoURLs.h"
#include "engine/storage/Storage.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::PelkoAds {
namespace {

using Shared::SharedUtils;
using namespace ShowSupport;

// The video views give back their frames' memory before they go.
template <class View>
void DestroyAllReleasing() {
  for (View* view : engine::FindObjectsOfType<View>(true)) {
    ReleaseTargetTexture(view->player.get());
    engine::Destroy(&view->gameObject());
  }
}

}  // namespace

std::optional<std::filesystem::path> PelkoAds::VideoFileOf(const AdData& e) const {
  const std::string* link = LinkAt(e.videoFileLink, e.videoFileCounter);
  return link ? CachedFile(*link, e.project) : std::nullopt;
}

bool PelkoAds::ShowInterstitialVideoAd() {
  if (!CanShowFullScreenAd()) {
    SharedUtils::ShowMessage_VT("Cannot show interstitial before 30 seconds !");
    return false;
  }
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::INTERSTITIALVIDEO);
  if (!on || !isInterstitialVideoAdReady) {
    SharedUtils::ShowWarning_VT("Interstitial Video Ad either not enabled or not ready!");
    return false;
  }
  interstitialIcon.reset();
  interstitialAdImage.reset();
  AdData* e = CurrentEntry(AdTypes::INTERSTITIALVIDEO);
  if (!e) return false;
  const std::optional<IconAndImage> files = IconAndImageOf(*e);
  const std::string* videoLink = LinkAt(e->interstitialVideoLink, e->interstitialVideoCounter);
  const std::optional<std::filesystem::path> video = videoLink ? CachedFile(*videoLink, e->project) : std::nullopt;
  if (!files || !video) return false;
  interstitialIcon = Decode(files->icon);
  interstitialAdImage = Decode(files->image);
  const int adIndex = static_cast<int>(e - adData.data());
  const std::string name = e->name, url = e->downloadLink, promo = GetPromoText(adIndex);
  interstitialVideoAdPrefab = Spawn<PelkoAdsInterstitialVideo>(InterstitialVideoAdPrefab);
  if (interstitialVideoAdPrefab) interstitialVideoAdPrefab->CreateAd(name, promo, url, video->string(), this);
  RequestFormat(AdTypes::INTERSTITIALVIDEO);
  return true;
}

void PelkoAds::ShowVideoAd() { ShowVideo(std::nullopt); }

void PelkoAds::ShowVideoWithPosition(float PosX, float PosY) { ShowVideo(engine::Vector2{PosX, PosY}); }

void PelkoAds::ShowVideo(std::optional<engine::Vector2> position) {
  OnVideoAdReady->Remove(this, &PelkoAds::ShowVideoAd);
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::VIDEO);
  if (!on) {
    SharedUtils::ShowWarning_VT(position ? "Video Ad not enabled !" : "Video Ad either not enabled or not ready!");
    return;
  }
  AdData* e = isVideoAdReady ? CurrentEntry(AdTypes::VIDEO) : nullptr;
  const std::optional<std::filesystem::path> video = e ? VideoFileOf(*e) : std::nullopt;
  if (!video) {
    // Shown (unplaced) as soon as the format is ready.
    OnVideoAdReady->Add(this, &PelkoAds::ShowVideoAd);
    SharedUtils::ShowWarning_VT("Video Ad not ready yet!");
    return;
  }
  if (!videoPrefab) videoPrefab = Spawn<PelkoAdsVideo>(VideoAdPrefab);
  const std::string name = e->name, url = e->downloadLink;
  if (videoPrefab) {
    if (position)
      videoPrefab->CreateAdWithPosition(position->x, position->y, video->string(), name, url, this);
    else
      videoPrefab->CreateAd(video->string(), name, url, this);
  }
  SetNextAdCounter(AdTypes::VIDEO);
  RequestFormat(AdTypes::VIDEO);
}

bool PelkoAds::ShowNativeVideoAd() {
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::NATIVEVIDEO);
  if (!on || !isNativeVideoAdReady) {
    SharedUtils::ShowWarning_VT("Native Video Ad either not enabled or not ready!");
    return false;
  }
  nativeIcon.reset();
  AdData* e = CurrentEntry(AdTypes::NATIVEVIDEO);
  if (!e) return false;
  const std::optional<std::filesystem::path> iconPath =
      CachePathOf(engine::Storage::PersistentDataPath(), e->iconFileLink, e->project);
  if (!iconPath) return false;
  if (!FileExists(*iconPath)) {
    // One waiting show; the fetched icon is never counted towards a request of the format.
    if (!OnNativeIconLoaded->Contains(this, &PelkoAds::OnNativeIconDownloaded))
      OnNativeIconLoaded->Add(this, &PelkoAds::OnNativeIconDownloaded);
    StartCoroutine(AdDownloadHandler(PelkoURLs::AD_BASE.get() + e->iconFileLink, iconPath->string(),
                                     CreativeTicket{AdTypes::NATIVEVIDEO, 0, 0, 1}, true, kMaxImageBytes));
    return false;
  }
  const std::optional<std::filesystem::path> video = VideoFileOf(*e);
  if (!video) return false;
  nativeIcon = Decode(*iconPath);
  if (!nativeVideoAdPrefab) nativeVideoAdPrefab = Spawn<PelkoAdsNativeVideo>(NativeVideoAdPrefab);
  const int adIndex = static_cast<int>(e - adData.data());
  const std::string name = e->name, url = e->downloadLink, promo = GetPromoText(adIndex);
  if (nativeVideoAdPrefab) nativeVideoAdPrefab->CreateAd(this, name, promo, video->string(), url);
  SetNextAdCounter(AdTypes::NATIVEVIDEO);
  RequestFormat(AdTypes::NATIVEVIDEO);
  return true;
}

void PelkoAds::OnNativeIconDownloaded() {
  OnNativeIconLoaded->Remove(this, &PelkoAds::OnNativeIconDownloaded);
  ShowNativeVideoAd();
}

void PelkoAds::DestroyVideoAd(AdTypes adType) {
  switch (adType) {
    case AdTypes::INTERSTITIALVIDEO:
      DestroyAll<PelkoAdsInterstitialVideo>();
      interstitialIcon.reset();
      interstitialAdImage.reset();
      break;
    case AdTypes::NATIVEVIDEO:
      DestroyAllReleasing<PelkoAdsNativeVideo>();
      nativeIcon.reset();
      nativeAdImage.reset();
      break;
    case AdTypes::VIDEO:
      OnVideoAdReady->Remove(this, &PelkoAds::ShowVideoAd);
      DestroyAllReleasing<PelkoAdsVideo>();
      break;
    default: break;
  }
}

}  // namespace PelkoLabs::PelkoAds
