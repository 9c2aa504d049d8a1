// Which project and which of its files each format prepares next, and the counting of its files.
#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoURLs.h"
#include "crosspromo/PelkoUtils.h"
#include "engine/core/Random.h"

namespace PelkoLabs::PelkoAds {
namespace {

// Advances a project's creative counter first, so a new run starts at its second creative.
void Step(int& counter, std::size_t count) {
  // With three links the counter goes 0, 1, 2, 0. With one link or none it stays at 0, and for
  // none At then returns the empty link.
  counter += 1;
  if (counter >= static_cast<int>(count)) counter = 0;
}

// A missing entry reads as an empty link, which the cache check refuses: the format stays unready.
const std::string& At(const std::vector<std::string>& links, int index) {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return index >= 0 && index < static_cast<int>(links.size()) ? links[static_cast<std::size_t>(index)] : kNone;
}

}  // namespace

// Ties a format to its list, position, ready flag and file counter by reference, so a write
// through the result changes the manager's own members even though callers hold it as const.
std::optional<PelkoAds::Format> PelkoAds::FormatOf(AdTypes adType) {
  switch (adType) {
    case AdTypes::ICON: return Format{IconAds, currentIcon, isIconAdReady, iconFilesCounter};
    case AdTypes::BANNER: return Format{BannerAds, currentBanner, isBannerAdReady, bannerFilesCounter};
    case AdTypes::INTERSTITIAL:
      return Format{InterstitialAds, currentInterstitial, isInterstitialAdReady, interstitialFilesCounter};
    case AdTypes::INTERSTITIALVIDEO:
      return Format{InterstitialVideoAds, currentInterstitialVideo, isInterstitialVideoAdReady,
              interstitialVideoFilesCounter};
    case AdTypes::VIDEO: return Format{VideoAds, currentVideo, isVideoAdReady, videoFilesCounter};
    case AdTypes::NATIVE: return Format{NativeAds, currentNative, isNativeAdReady, nativeFilesCounter};
    // The entry is chosen with the video position; currentNativeVideo only follows it.
    case AdTypes::NATIVEVIDEO: return Format{*NativeVideoAds, currentVideo, isNativeVideoAdReady, nativeVideoFilesCounter};
    default: return std::nullopt;  // REWARDED: not a house-ad format
  }
}

void PelkoAds::RequestIconAd() { RequestFormat(AdTypes::ICON); }
void PelkoAds::RequestBanneAd() { RequestFormat(AdTypes::BANNER); }
void PelkoAds::RequestInterstitialAd() { RequestFormat(AdTypes::INTERSTITIAL); }
void PelkoAds::RequestInterstitialVideoAd() { RequestFormat(AdTypes::INTERSTITIALVIDEO); }
void PelkoAds::RequestVideoAd() { RequestFormat(AdTypes::VIDEO); }
void PelkoAds::RequestNativeAd() { RequestFormat(AdTypes::NATIVE); }
void PelkoAds::RequestNativeVideoAd() { RequestFormat(AdTypes::NATIVEVIDEO); }

void PelkoAds::RequestFormat(AdTypes adType) {
  const std::optional<Format> f = FormatOf(adType);
  if (!f) return;
  // Without a catalog, or with no project for this format, the request turns into an
  // initialization and the ready flag is left alone.
  if (!isInitialized || f->list.empty()) {
    Initialize();
    return;
  }
  // Cleared before the handler runs, because files found fresh in the cache complete inside that
  // call and may set it to true again.
  f->ready = false;
  AdRequestHandler(adType);
}

void PelkoAds::AdRequestHandler(AdTypes adType) {
  const std::optional<Format> f = FormatOf(adType);
  // A position or index out of range ends the request before any counter moves.
  if (!f || f->position < 0 || f->position >= static_cast<int>(f->list.size())) return;
  const int index = f->list[static_cast<std::size_t>(f->position)];
  if (index < 0 || index >= static_cast<int>(adData.size())) return;
  AdData& e = adData[static_cast<std::size_t>(index)];

  struct File {
    std::string link;
    std::size_t maxBytes;
  };
  std::vector<File> files;
  const File icon{e.iconFileLink, kMaxImageBytes};
  switch (adType) {
    case AdTypes::ICON:
    case AdTypes::BANNER: files = {icon}; break;
    case AdTypes::INTERSTITIAL:
    case AdTypes::NATIVE:
      // Interstitial, native and interstitial video requests advance the same picture counter, so
      // a request for one also moves the next picture of the others.
      Step(e.interstitialFileCounter, e.interstitialFileLink.size());
      files = {{At(e.interstitialFileLink, e.interstitialFileCounter), kMaxImageBytes}, icon};
      break;
    case AdTypes::VIDEO:
      // Video and native video share this counter in the same way.
      Step(e.videoFileCounter, e.videoFileLink.size());
      files = {{At(e.videoFileLink, e.videoFileCounter), kMaxVideoBytes}};
      break;
    case AdTypes::INTERSTITIALVIDEO:
      Step(e.interstitialVideoCounter, e.interstitialVideoLink.size());
      Step(e.interstitialFileCounter, e.interstitialFileLink.size());
      // A file's place in this list becomes its ticket number, here 0 to 2.
      files = {{At(e.interstitialVideoLink, e.interstitialVideoCounter), kMaxVideoBytes},
               {At(e.interstitialFileLink, e.interstitialFileCounter), kMaxImageBytes},
               icon};
      break;
    case AdTypes::NATIVEVIDEO:
      Step(e.videoFileCounter, e.videoFileLink.size());
      files = {{At(e.videoFileLink, e.videoFileCounter), kMaxVideoBytes}, icon};
      break;
    default: return;
  }

  const auto slot = static_cast<std::size_t>(adType);
  // A new serial makes tickets of earlier requests for this format stale, so a late download
  // cannot count towards this set. The serial and both counts must be set before the loop, as
  // CheckCreative can complete a cached file at once.
  const std::uint64_t request = ++requestSerial_[slot];
  completedFiles_[slot] = 0;
  f->filesCounter = 0;
  const int project = e.project;  // the record stays put, but a completion may run further requests
  const int total = static_cast<int>(files.size());
  for (int i = 0; i < total; ++i)
    CheckCreative(files[static_cast<std::size_t>(i)].link, project, files[static_cast<std::size_t>(i)].maxBytes,
                  CreativeTicket{adType, request, i, total});
}

void PelkoAds::AdRequestCompleted(const CreativeTicket& ticket) {
  const std::optional<Format> f = FormatOf(ticket.adType);
  // The file number is a bit position in a 32-bit mask, and a shift by 32 or more would be
  // undefined.
  if (!f || ticket.file < 0 || ticket.file >= 32) return;
  const auto slot = static_cast<std::size_t>(ticket.adType);
  const std::uint32_t bit = std::uint32_t{1} << ticket.file;
  if (ticket.request == requestSerial_[slot]) {
    // Returns before the start-up event as well, so a repeated completion does not move the queue.
    if (completedFiles_[slot] & bit) return;  // this file has been counted already
    completedFiles_[slot] |= bit;
    f->filesCounter += 1;
    // An interstitial video has three files: their bits 1, 2 and 4 are set in whatever order they
    // arrive, and the third makes the format ready.
    if (f->filesCounter == ticket.totalFiles) {
      f->filesCounter = 0;
      f->ready = true;
      if (ticket.adType == AdTypes::VIDEO) OnVideoAdReady->Invoke();
    }
  }
  // A file of an older request still counts as a completed file for the start-up queue.
  if (InitRequest && !OnAdRequestInitCompleted->empty()) OnAdRequestInitCompleted->Invoke();
}

// Starts the next queued start-up request and listens for completed files to be called again. The
// queue thus moves on with each counted file, not with each format that becomes ready.
void PelkoAds::RequestAdsInit() {
  if (RequestQueues.empty()) return;
  // A second registration would move the queue two steps for one file.
  if (!OnAdRequestInitCompleted->Contains(this, &PelkoAds::RequestAdsInit))
    OnAdRequestInitCompleted->Add(this, &PelkoAds::RequestAdsInit);
  // Set before the request is called, since a cached file completes inside it and
  // AdRequestCompleted raises the event only while this is true.
  InitRequest = true;
  // Steps from the resting value -1 to entry 0. It moves before the call below, so a nested call
  // takes the following entry.
  requestIndex += 1;
  if (requestIndex < static_cast<int>(RequestQueues.size())) {
    const auto request = RequestQueues[static_cast<std::size_t>(requestIndex)];
    (this->*request)();  // may run the whole rest of the queue, and empty it, before it returns
    return;
  }
  // Back to rest, so a refilled queue starts at its first entry.
  requestIndex = -1;
  InitRequest = false;
  RequestQueues.clear();
  OnAdRequestInitCompleted->Remove(this, &PelkoAds::RequestAdsInit);
}

void PelkoAds::ShuffleAdCounters() {
  // One random base with a different offset gives each list its own seed: a base of 4 gives seeds
  // 5 to 10.
  const int b = engine::Random::Range(0, 10);
  PelkoUtils::Shuffle(IconAds, b + 1);
  PelkoUtils::Shuffle(BannerAds, b + 2);
  PelkoUtils::Shuffle(InterstitialAds, b + 3);
  PelkoUtils::Shuffle(InterstitialVideoAds, b + 4);
  PelkoUtils::Shuffle(VideoAds, b + 5);
  PelkoUtils::Shuffle(NativeAds, b + 6);
  // Native video has no list of its own; FormatOf reads the video list through this pointer, so
  // both use the same order.
  NativeVideoAds = &VideoAds;
}

void PelkoAds::SetNextAdCounter(AdTypes adType) {
  // A step for either video format moves both positions. At the end they wrap to 0 and the list
  // keeps its order, unlike the formats below.
  if (adType == AdTypes::VIDEO || adType == AdTypes::NATIVEVIDEO) {
    const int count = static_cast<int>(VideoAds.size());
    if (++currentVideo >= count) currentVideo = 0;
    if (++currentNativeVideo >= count) currentNativeVideo = 0;
    return;
  }
  const std::optional<Format> f = FormatOf(adType);
  if (!f) return;
  // With three entries, the step from 2 to 3 passes the end, so the list is shuffled with a new
  // seed and starts again at 0.
  if (++f->position >= static_cast<int>(f->list.size())) {
    seedValue += 1;
    PelkoUtils::Shuffle(f->list, seedValue);
    f->position = 0;
  }
}

}  // namespace PelkoLabs::PelkoAds
