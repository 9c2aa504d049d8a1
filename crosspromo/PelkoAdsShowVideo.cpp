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
    // Has to come before Destroy, while the view and its player can still be reached.
    ReleaseTargetTexture(view->player.get());
    engine::Destroy(&view->gameObject());
  }
}

}  // namespace

// Empty when the counter lies outside the link list or when the file is not in the cache.
std::optional<std::filesystem::path> PelkoAds::VideoFileOf(const AdData& e) const {
  const std::string* link = LinkAt(e.videoFileLink, e.videoFileCounter);
  return link ? CachedFile(*link, e.project) : std::nullopt;
}

// Needs three cached files: video, icon and image. The video has its own link list and counter
// here, apart from those VideoFileOf reads.
bool PelkoAds::ShowInterstitialVideoAd() {
  if (!FullScreenAllowed()) return false;
  AdData* e = EntryToShow(AdTypes::INTERSTITIALVIDEO, "Interstitial Video Ad either not enabled or not ready!");
  if (!e) return false;
  const std::string* videoLink = LinkAt(e->interstitialVideoLink, e->interstitialVideoCounter);
  const std::optional<std::filesystem::path> video = videoLink ? CachedFile(*videoLink, e->project) : std::nullopt;
  // The video is tested first, so when it is missing DecodeIconAndImage does not run and the
  // earlier pictures stay.
  if (!video || !DecodeIconAndImage(*e, interstitialIcon, interstitialAdImage)) return false;
  const Listing ad = ListingOf(*e);
  interstitialVideoAdPrefab = Spawn<PelkoAdsInterstitialVideo>(InterstitialVideoAdPrefab);
  if (interstitialVideoAdPrefab) interstitialVideoAdPrefab->CreateAd(ad.name, ad.promo, ad.url, video->string(), this);
  RequestFormat(AdTypes::INTERSTITIALVIDEO);
  return true;
}

// Takes no arguments so that it can also serve as the listener on OnVideoAdReady.
void PelkoAds::ShowVideoAd() { ShowVideo(std::nullopt); }

void PelkoAds::ShowVideoWithPosition(float PosX, float PosY) { ShowVideo(engine::Vector2{PosX, PosY}); }

// Shows the current video or, if it is not ready, leaves one waiting show behind. PelkoAdsVideo
// calls back into this at the end of each video, which makes the videos follow one another.
void PelkoAds::ShowVideo(std::optional<engine::Vector2> position) {
  // Each call first takes back the waiting show of an earlier one. Two calls before the format is
  // ready thus leave one listener, not two, and a call that succeeds leaves none.
  OnVideoAdReady->Remove(this, &PelkoAds::ShowVideoAd);
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::VIDEO);
  if (!on) {
    SharedUtils::ShowWarning_VT(position ? "Video Ad not enabled !" : "Video Ad either not enabled or not ready!");
    return;
  }
  AdData* e = isVideoAdReady ? CurrentEntry(AdTypes::VIDEO) : nullptr;
  const std::optional<std::filesystem::path> video = e ? VideoFileOf(*e) : std::nullopt;
  // One test covers three cases: the format is not ready, it has no current entry, or the entry's
  // file is not cached.
  if (!video) {
    // Shown (unplaced) as soon as the format is ready.
    OnVideoAdReady->Add(this, &PelkoAds::ShowVideoAd);
    SharedUtils::ShowWarning_VT("Video Ad not ready yet!");
    return;
  }
  // The view is kept between videos, so the next one plays in the same frame.
  if (!videoPrefab) videoPrefab = Spawn<PelkoAdsVideo>(VideoAdPrefab);
  const Listing ad = ListingOf(*e, false);
  if (videoPrefab) {
    if (position)
      videoPrefab->CreateAdWithPosition(position->x, position->y, video->string(), ad.name, ad.url, this);
    else
      videoPrefab->CreateAd(video->string(), ad.name, ad.url, this);
  }
  // Comes after the entry's name, link and file have been handed over. A show that has to wait
  // returned above, so it does not move the counter.
  SetNextAdCounter(AdTypes::VIDEO);
  RequestFormat(AdTypes::VIDEO);
}

// Unlike the other shows, this one can fetch a missing icon itself and try again later. False
// therefore means nothing is on screen now, though a show may still follow once the icon has
// arrived.
bool PelkoAds::ShowNativeVideoAd() {
  AdData* e = EntryToShow(AdTypes::NATIVEVIDEO, "Native Video Ad either not enabled or not ready!");
  if (!e) return false;
  nativeIcon.reset();
  // Uses CachePathOf instead of CachedFile because the path is needed even when the file is
  // absent: it is where the download is to be stored.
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
  // Only the icon is fetched on demand; without a cached video the show ends here, with nativeIcon
  // still empty.
  const std::optional<std::filesystem::path> video = VideoFileOf(*e);
  if (!video) return false;
  nativeIcon = Decode(*iconPath);
  if (!nativeVideoAdPrefab) nativeVideoAdPrefab = Spawn<PelkoAdsNativeVideo>(NativeVideoAdPrefab);
  const Listing ad = ListingOf(*e);
  if (nativeVideoAdPrefab) nativeVideoAdPrefab->CreateAd(this, ad.name, ad.promo, video->string(), ad.url);
  SetNextAdCounter(AdTypes::NATIVEVIDEO);
  RequestFormat(AdTypes::NATIVEVIDEO);
  return true;
}

void PelkoAds::OnNativeIconDownloaded() {
  // Removed before the new attempt, since ShowNativeVideoAd may add the listener again if the icon
  // is still absent. Removing it afterwards would drop that new wait.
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
      // Cancels a waiting show as well; otherwise a video taken off the screen would come back as
      // soon as the format became ready.
      OnVideoAdReady->Remove(this, &PelkoAds::ShowVideoAd);
      DestroyAllReleasing<PelkoAdsVideo>();
      break;
    default:
      break;
  }
}

}  // namespace PelkoLabs::PelkoAds
