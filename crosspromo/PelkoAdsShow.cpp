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

// Looks an entry up in two steps: the format's position picks a slot in its list, and the slot
// holds an index into adData. With list {4, 1} and position 1 the result is adData[1]. Both steps
// are range-checked, and a miss in either gives null. The pointer leads into adData itself, so it
// holds only while that container keeps its elements in place.
AdData* PelkoAds::CurrentEntry(AdTypes adType) {
  const std::optional<Format> f = FormatOf(adType);
  if (!f || f->position < 0 || f->position >= static_cast<int>(f->list.size())) return nullptr;
  const int index = f->list[static_cast<std::size_t>(f->position)];
  if (index < 0 || index >= static_cast<int>(adData.size())) return nullptr;
  return &adData[static_cast<std::size_t>(index)];
}

// Gate for the shows that need a ready entry. An unset formatEnabled callback counts as switched
// off. Null can also come from CurrentEntry, and in that case no warning is given.
AdData* PelkoAds::EntryToShow(AdTypes adType, const char* notReady) {
  const bool on = setup_.formatEnabled && setup_.formatEnabled(adType);
  if (!on || !IsAdReady(adType)) {
    SharedUtils::ShowWarning_VT(notReady);
    return nullptr;
  }
  return CurrentEntry(adType);
}

// The full-screen shows ask this before they touch any picture, so a refused show leaves the
// manager's textures as they were. The limit itself is kept by CanShowFullScreenAd; the text below
// only repeats a number.
bool PelkoAds::FullScreenAllowed() const {
  if (CanShowFullScreenAd()) return true;
  SharedUtils::ShowMessage_VT("Cannot show interstitial before 30 seconds !");
  return false;
}

// The promo index comes from the distance between `e` and the start of adData, so `e` must be an
// element of adData and not a copy: the address of adData[3] gives 3. Without promo no random
// message is drawn.
PelkoAds::Listing PelkoAds::ListingOf(const AdData& e, bool withPromo) const {
  return Listing{e.name, e.downloadLink,
                 withPromo ? GetPromoText(static_cast<int>(&e - adData.data())) : std::string{}};
}

// An empty result covers two cases alike: the link yields no cache path, or the path has no file
// yet.
std::optional<std::filesystem::path> PelkoAds::CachedFile(const std::string& link, int project) const {
  std::optional<std::filesystem::path> path = CachePathOf(engine::Storage::PersistentDataPath(), link, project);
  if (!path || !FileExists(*path)) return std::nullopt;
  return path;
}

// Clears both targets first, so a false return leaves them empty instead of holding an earlier
// entry's pictures. True means that both files were found; either texture may still be empty if
// its file did not decode.
bool PelkoAds::DecodeIconAndImage(const AdData& e, std::shared_ptr<engine::Texture>& icon,
                                  std::shared_ptr<engine::Texture>& image) const {
  icon.reset();
  image.reset();
  const std::string* imageLink = LinkAt(e.interstitialFileLink, e.interstitialFileCounter);
  const std::optional<std::filesystem::path> iconFile = CachedFile(e.iconFileLink, e.project);
  const std::optional<std::filesystem::path> imageFile = imageLink ? CachedFile(*imageLink, e.project) : std::nullopt;
  // Both files must be there before either is decoded, so a half-filled pair is not built from a
  // missing file.
  if (!iconFile || !imageFile) return false;
  icon = Decode(*iconFile);
  image = Decode(*imageFile);
  return true;
}

std::string PelkoAds::GetPromoText(int adIndex) const {
  if (adIndex < 0 || adIndex >= static_cast<int>(adData.size())) return {};
  const auto& messages = adData[static_cast<std::size_t>(adIndex)].promoMessage;
  // A project without messages shows no promotional line.
  if (!messages || messages->empty()) return {};
  // Relies on the integer Range leaving out its upper bound: with 3 messages the pick has to be 0,
  // 1 or 2.
  return (*messages)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(messages->size())))];
}

// Also the refresh step of the icon view: CreateAd starts a timer there that calls this method
// again, and each round fills the same view with the entry that is current by then.
void PelkoAds::ShowIconAd() {
  AdData* e = EntryToShow(AdTypes::ICON, "Icon Ad either not enabled or not ready!");
  if (!e) return;
  const std::optional<std::filesystem::path> iconFile = CachedFile(e->iconFileLink, e->project);
  if (!iconFile) return;
  // Must be set before CreateAd, because the icon view takes its picture from this member and not
  // from an argument.
  icon = Decode(*iconFile);
  if (!iconAdPrefab) iconAdPrefab = Spawn<PelkoAdsIcon>(IconAdPrefab);
  const Listing ad = ListingOf(*e, false);
  if (iconAdPrefab) iconAdPrefab->CreateAd(this, ad.name, ad.url);
  RequestFormat(AdTypes::ICON);
}

void PelkoAds::ShowBannerAd() {
  AdData* e = EntryToShow(AdTypes::BANNER, "Banner Ad either not enabled or not ready!");
  if (!e) return;
  // Dropped before the file check, so a missing icon file does not leave the previous entry's icon
  // behind.
  bannerIcon.reset();
  const std::optional<std::filesystem::path> iconFile = CachedFile(e->iconFileLink, e->project);
  if (!iconFile) return;
  bannerIcon = Decode(*iconFile);
  if (!bannerAdPrefab) bannerAdPrefab = Spawn<PelkoAdsBanner>(BannerAdPrefab);
  const Listing ad = ListingOf(*e);
  if (bannerAdPrefab) bannerAdPrefab->CreateAd(bannerIcon, ad.name, ad.promo, ad.url);
  // Reached also when no view could be spawned; only a missing entry or icon file skips it.
  RequestFormat(AdTypes::BANNER);
}

bool PelkoAds::ShowNativeAd() { return ShowNative(std::nullopt); }

bool PelkoAds::ShowNativeAdWithPosition(float PosX, float PosY) { return ShowNative(engine::Vector2{PosX, PosY}); }

// Shared body of both native shows; an empty position leaves the placing to the template. True
// says that an entry and its two files were found, not that a view was made: a failed Spawn still
// ends in true.
bool PelkoAds::ShowNative(std::optional<engine::Vector2> position) {
  AdData* e = EntryToShow(AdTypes::NATIVE, "Native Ad either not enabled or not ready!");
  if (!e) return false;
  if (!DecodeIconAndImage(*e, nativeIcon, nativeAdImage)) return false;
  if (!nativeAdPrefab) nativeAdPrefab = Spawn<PelkoAdsNative>(NativeAdPrefab);
  const Listing ad = ListingOf(*e);
  if (nativeAdPrefab) {
    if (position)
      nativeAdPrefab->CreateAdWithPosition(this, position->x, position->y, ad.name, ad.promo, ad.url);
    else
      nativeAdPrefab->CreateAd(this, ad.name, ad.promo, ad.url);
  }
  RequestFormat(AdTypes::NATIVE);
  return true;
}

bool PelkoAds::ShowInterstitialAd() {
  if (!FullScreenAllowed()) return false;
  AdData* e = EntryToShow(AdTypes::INTERSTITIAL, "Interstitial Ad either not enabled or not ready!");
  if (!e) return false;
  if (!DecodeIconAndImage(*e, interstitialIcon, interstitialAdImage)) return false;
  const Listing ad = ListingOf(*e);
  // Spawned afresh for each show, where the icon, banner and native formats refill the view they
  // already have.
  interstitialAdPrefab = Spawn<PelkoAdsInterstitial>(InterstitialAdPrefab);
  if (interstitialAdPrefab) interstitialAdPrefab->CreateAd(ad.name, ad.promo, ad.url, this);
  RequestFormat(AdTypes::INTERSTITIAL);
  return true;
}

// Removes views by their type, not through the manager's own pointers, so every view found of that
// type goes. The manager's textures are dropped along with them.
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
      // The interstitial video show fills these same two members, so they belong to whichever of
      // the two formats was shown last.
      interstitialIcon.reset();
      interstitialAdImage.reset();
      break;
    case AdTypes::NATIVE:
      DestroyAll<PelkoAdsNative>();
      nativeIcon.reset();
      nativeAdImage.reset();
      break;
    default:
      // The video formats are handled there; a type that it does not know either is ignored.
      DestroyVideoAd(adType);
      break;
  }
}

}  // namespace PelkoLabs::PelkoAds
