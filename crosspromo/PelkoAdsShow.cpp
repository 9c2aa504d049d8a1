// Putting house ads on screen and taking them off again.
#include <algorithm>

#include "crosspromo/FileLink.h"
#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoAdsBanner.h"
#include "crosspromo/PelkoAdsNative.h"
#include "crosspromo/PelkoAdsShowSupport.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/rendering/ImageFile.h"
#include "engine/storage/Storage.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::PelkoAds {
namespace {

using Shared::SharedUtils;

using namespace ShowSupport;

}  // namespace

AdData* PelkoAds::CurrentEntry(AdTypes adType) {
  const std::optional<Format> f = FormatOf(adType);
  if (!f || f->position < 0 || f->position >= static_cast<int>(f->list.size())) return nullptr;
  const int index = f->list[static_cast<std::size_t>(f->position)];
  if (index < 0 || index >= static_cast<int>(adData.size())) return nullptr;
  return &adData[static_cast<std::size_t>(index)];
}

std::optional<std::filesystem::path> PelkoAds::CachedFile(const std::string& link, int project) const {
  std::optional<std::filesystem::path> path = CachePathOf(engine::Storage::PersistentDataPath(), link, project);
  if (!path || !FileExists(*path)) return std::nullopt;
  return path;
}

std::optional<PelkoAds::IconAndImage> PelkoAds::IconAndImageOf(const AdData& e) const {
  const std::string* imageLink = LinkAt(e.interstitialFileLink, e.interstitialFileCounter);
  std::optional<std::filesystem::path> iconFile = CachedFile(e.iconFileLink, e.project);
  std::optional<std::filesystem::path> imageFile = imageLink ? CachedFile(*imageLink, e.project) : std::nullopt;
  if (!iconFile || !imageFile) return std::nullopt;
  return IconAndImage{std::move(*iconFile), std::move(*imageFile)};
}

std::string PelkoAds::GetPromoText(int adIndex) const {
  if (adIndex < 0 || adIndex >= static_cast<int>(adData.size())) return {};
  const auto& messages = adData[static_cast<std::size_t>(adIndex)].promoMessage;
  // A project without messages shows no promotional line.
  if (!messages || messages->empty()) return {};
  return (*messages)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(messages->size())))];
}

void PelkoAds::ShowIconAd() {
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::ICON);
  if (!on || !isIconAdReady) {
    SharedUtils::ShowWarning_VT("Icon Ad either not enabled or not ready!");
    return;
  }
  AdData* e = CurrentEntry(AdTypes::ICON);
  if (!e) return;
  const std::optional<std::filesystem::path> iconFile = CachedFile(e->iconFileLink, e->project);
  if (!iconFile) return;
  icon = Decode(*iconFile);
  if (!iconAdPrefab) iconAdPrefab = Spawn<PelkoAdsIcon>(IconAdPrefab);
  // Copies: the request below may move the rotation on.
  const std::string name = e->name, url = e->downloadLink;
  if (iconAdPrefab) iconAdPrefab->CreateAd(this, name, url);
  RequestFormat(AdTypes::ICON);
}

void PelkoAds::ShowBannerAd() {
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::BANNER);
  if (!on || !isBannerAdReady) {
    SharedUtils::ShowWarning_VT("Banner Ad either not enabled or not ready!");
    return;
  }
  bannerIcon.reset();
  AdData* e = CurrentEntry(AdTypes::BANNER);
  if (!e) return;
  const std::optional<std::filesystem::path> iconFile = CachedFile(e->iconFileLink, e->project);
  if (!iconFile) return;
  bannerIcon = Decode(*iconFile);
  if (!bannerAdPrefab) bannerAdPrefab = Spawn<PelkoAdsBanner>(BannerAdPrefab);
  const int adIndex = static_cast<int>(e - adData.data());
  const std::string name = e->name, url = e->downloadLink, promo = GetPromoText(adIndex);
  if (bannerAdPrefab) bannerAdPrefab->CreateAd(bannerIcon, name, promo, url);
  RequestFormat(AdTypes::BANNER);
}

bool PelkoAds::ShowNativeAd() { return ShowNative(std::nullopt); }

bool PelkoAds::ShowNativeAdWithPosition(float PosX, float PosY) { return ShowNative(engine::Vector2{PosX, PosY}); }

bool PelkoAds::ShowNative(std::optional<engine::Vector2> position) {
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::NATIVE);
  if (!on || !isNativeAdReady) {
    SharedUtils::ShowWarning_VT("Native Ad either not enabled or not ready!");
    return false;
  }
  nativeIcon.reset();
  nativeAdImage.reset();
  AdData* e = CurrentEntry(AdTypes::NATIVE);
  if (!e) return false;
  const std::optional<IconAndImage> files = IconAndImageOf(*e);
  if (!files) return false;
  nativeIcon = Decode(files->icon);
  nativeAdImage = Decode(files->image);
  if (!nativeAdPrefab) nativeAdPrefab = Spawn<PelkoAdsNative>(NativeAdPrefab);
  const int adIndex = static_cast<int>(e - adData.data());
  const std::string name = e->name, url = e->downloadLink, promo = GetPromoText(adIndex);
  if (nativeAdPrefab) {
    if (position) nativeAdPrefab->CreateAdWithPosition(this, position->x, position->y, name, promo, url);
    else nativeAdPrefab->CreateAd(this, name, promo, url);
  }
  RequestFormat(AdTypes::NATIVE);
  return true;
}

bool PelkoAds::ShowInterstitialAd() {
  if (!CanShowFullScreenAd()) {
    SharedUtils::ShowMessage_VT("Cannot show interstitial before 30 seconds !");
    return false;
  }
  const bool on = setup_.formatEnabled && setup_.formatEnabled(AdTypes::INTERSTITIAL);
  if (!on || !isInterstitialAdReady) {
    SharedUtils::ShowWarning_VT("Interstitial Ad either not enabled or not ready!");
    return false;
  }
  interstitialIcon.reset();
  interstitialAdImage.reset();
  AdData* e = CurrentEntry(AdTypes::INTERSTITIAL);
  if (!e) return false;
  const std::optional<IconAndImage> files = IconAndImageOf(*e);
  if (!files) return false;
  interstitialIcon = Decode(files->icon);
  interstitialAdImage = Decode(files->image);
  const int adIndex = static_cast<int>(e - adData.data());
  const std::string name = e->name, url = e->downloadLink, promo = GetPromoText(adIndex);
  interstitialAdPrefab = Spawn<PelkoAdsInterstitial>(InterstitialAdPrefab);
  if (interstitialAdPrefab) interstitialAdPrefab->CreateAd(name, promo, url, this);
  RequestFormat(AdTypes::INTERSTITIAL);
  return true;
}

void PelkoAds::DestroyAd(AdTypes adType) {
  switch (adType) {
    case AdTypes::ICON:
      DestroyAll<PelkoAdsIcon>();
      icon.reset();
      break;
    case AdTypes::BANNER:
      DestroyAll<PelkoAdsBanner>();
      bannerIcon.reset();
      break;
    case AdTypes::INTERSTITIAL:
      DestroyAll<PelkoAdsInterstitial>();
      interstitialIcon.reset();
      interstitialAdImage.reset();
      break;
    case AdTypes::NATIVE:
      DestroyAll<PelkoAdsNative>();
      nativeIcon.reset();
      nativeAdImage.reset();
      break;
    default: DestroyVideoAd(adType); break;
  }
}

}  // namespace PelkoLabs::PelkoAds
