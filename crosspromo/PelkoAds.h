#pragma once
// The house-ad system: fetches the creative base, the promoted projects and their creative list
// from the product server, keeps the creatives in a per-project cache in the data folder, and
// prepares each format's next ad so that a show always finds its files on disk.
//
// The mediation facade attaches it to its own object, calls Setup() and then Initialize(); the
// requests go to the run's product server (ProductServer::Addresses()). The facade
// learns the outcome from OnAdsInitialized (configured, with at least one project) or
// OnAdsInitializeFailed (the start-up stopped, or the server promotes nothing).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/CrossPromoRecords.h"
#include "crosspromo/PelkoAdsTransport.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Texture.h"
#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::PelkoAds {

using Shared::AdTypes;

// What the starter gives the system before Initialize().
struct PelkoAdsSetup {
  std::shared_ptr<PelkoAdsTransport> transport;     // the engine's HTTP client when empty
  std::function<bool(AdTypes)> formatEnabled;       // the mediation settings' format switches
  std::function<std::chrono::system_clock::time_point()> now;  // local time; the system clock if empty
};

// The mediation layer's pause between full-screen ads, which the interstitials obey and restart.
struct FullScreenPause {
  std::function<bool()> canShowAd;     // false while the pause runs; always true if empty
  std::function<void()> resetAdTimer;  // restarts it when a house interstitial closes
};

class PelkoAdsBanner;
class PelkoAdsIcon;
class PelkoAdsInterstitial;
class PelkoAdsInterstitialVideo;
class PelkoAdsNative;
class PelkoAdsNativeVideo;
class PelkoAdsVideo;

// Names one file of one request, so that a report of an older request, or a second report of the
// same file, cannot be counted towards the request in progress.
struct CreativeTicket {
  AdTypes adType = AdTypes::ICON;
  std::uint64_t request = 0;
  int file = 0;
  int totalFiles = 0;
};

class PelkoAds : public engine::Component {
 public:
  // Configured: at least one project; Empty: configured, but the server promotes nothing.
  enum class StartUp { NotStarted, Running, Configured, Empty, Failed };

  // Rotation positions in each format's index list.
  int currentIcon = 0;
  int currentBanner = 0;
  int currentInterstitial = 0;
  int currentInterstitialVideo = 0;
  int currentVideo = 0;
  int currentNative = 0;
  int currentNativeVideo = 0;
  int seedValue = -1;

  // A format's current creative files are all on disk.
  bool isIconAdReady = false;
  bool isBannerAdReady = false;
  bool isInterstitialAdReady = false;
  bool isInterstitialVideoAdReady = false;
  bool isVideoAdReady = false;
  bool isNativeAdReady = false;
  bool isNativeVideoAdReady = false;

  // Per format: indexes into adData of the projects that can serve it. Once the lists are ordered,
  // NativeVideoAds is the video list itself: native video is served by the projects with videos.
  std::vector<int> IconAds;
  std::vector<int> BannerAds;
  std::vector<int> InterstitialAds;
  std::vector<int> InterstitialVideoAds;
  std::vector<int> VideoAds;
  std::vector<int>* NativeVideoAds = &ownNativeVideoAds_;
  std::vector<int> NativeAds;

  std::vector<int> projects;
  std::vector<AdData> adData;  // entry i belongs to projects[i]

  // View templates for the game's orientation; null where none is registered.
  const engine::Prefab* IconAdPrefab = nullptr;
  const engine::Prefab* BannerAdPrefab = nullptr;
  const engine::Prefab* InterstitialAdPrefab = nullptr;
  const engine::Prefab* InterstitialVideoAdPrefab = nullptr;
  const engine::Prefab* NativeAdPrefab = nullptr;
  const engine::Prefab* NativeVideoAdPrefab = nullptr;
  const engine::Prefab* VideoAdPrefab = nullptr;

  // Session-wide events, held by the current context (subscribe with .get().Add(...)).
  static inline engine::ContextValue<engine::Event<>> OnAdsInitialized;
  static inline engine::ContextValue<engine::Event<>> OnAdsInitializeFailed;
  // Every completed file while the start-up queue runs.
  static inline engine::ContextValue<engine::Event<>> OnAdRequestInitCompleted;
  static inline engine::ContextValue<engine::Event<>> OnVideoAdReady;
  static inline engine::ContextValue<engine::Event<>> OnNativeIconLoaded;
  // The views' display and click reports (format, promoted game's name), for the mediation layer's
  // analytics: it sits above this system, so it listens rather than being called.
  static inline engine::ContextValue<engine::Event<AdTypes, std::string>> OnCrossPromoAdDisplayed;
  static inline engine::ContextValue<engine::Event<AdTypes, std::string>> OnCrossPromoAdClicked;
  // House ads put on screen this session, every display report counted (an icon refresh is one).
  static inline engine::ContextValue<int> AdsDisplayed{0};

  // Decoded pictures of the ads on screen; null when absent or not decodable.
  std::shared_ptr<engine::Texture> icon;
  std::shared_ptr<engine::Texture> bannerIcon;
  std::shared_ptr<engine::Texture> interstitialIcon;
  std::shared_ptr<engine::Texture> interstitialAdImage;
  std::shared_ptr<engine::Texture> nativeIcon;
  std::shared_ptr<engine::Texture> nativeAdImage;

  // Live views; null once destroyed (with their scene).
  engine::Ref<PelkoAdsIcon> iconAdPrefab;
  engine::Ref<PelkoAdsInterstitial> interstitialAdPrefab;
  engine::Ref<PelkoAdsBanner> bannerAdPrefab;
  engine::Ref<PelkoAdsNative> nativeAdPrefab;
  engine::Ref<PelkoAdsInterstitialVideo> interstitialVideoAdPrefab;
  engine::Ref<PelkoAdsNativeVideo> nativeVideoAdPrefab;
  engine::Ref<PelkoAdsVideo> videoPrefab;

  bool startInitialized = false;
  bool isInitialized = false;
  std::vector<void (PelkoAds::*)()> RequestQueues;
  int requestIndex = -1;
  bool InitRequest = false;

  // Files completed for the request in progress of each format.
  int iconFilesCounter = 0;
  int bannerFilesCounter = 0;
  int interstitialFilesCounter = 0;
  int interstitialVideoFilesCounter = 0;
  int videoFilesCounter = 0;
  int nativeFilesCounter = 0;
  int nativeVideoFilesCounter = 0;

  void OnDestroy() override;

  // --- start-up ---
  void Setup(PelkoAdsSetup setup);
  void SetFullScreenPause(FullScreenPause pause) { pause_ = std::move(pause); }
  // Starts the system once; later calls do nothing.
  void Initialize();
  StartUp startUpState() const { return startUp_; }
  bool IsAdReady(AdTypes adType) const;

  engine::Task FetchBaseURLS();
  engine::Task FetchProjectsMeta();
  engine::Task ConfigureBaseAds(std::vector<int> projectList, std::vector<PromoText> promoTxt);

  // --- requests and rotation ---
  void RequestIconAd();
  void RequestBanneAd();
  void RequestInterstitialAd();
  void RequestInterstitialVideoAd();
  void RequestVideoAd();
  void RequestNativeAd();
  void RequestNativeVideoAd();
  // Works out the files of the format's next ad and hands each to the cache check.
  void AdRequestHandler(AdTypes adType);
  // One file of a request is on disk (fresh in the cache or just downloaded).
  void AdRequestCompleted(const CreativeTicket& ticket);
  // Runs the start-up request queue one step.
  void RequestAdsInit();
  void ShuffleAdCounters();
  // Moves a format on to its next project: the video formats step both video positions together;
  // the others step their own and, past the end of their list, reshuffle it with the next seed.
  void SetNextAdCounter(AdTypes adType);

  // --- show and hide ---
  void ShowIconAd();
  void ShowBannerAd();
  bool ShowInterstitialAd();
  bool ShowNativeAd();
  bool ShowNativeAdWithPosition(float PosX, float PosY);
  bool ShowInterstitialVideoAd();
  // Not ready: shown as soon as the video format becomes ready (one waiting show at a time).
  void ShowVideoAd();
  void ShowVideoWithPosition(float PosX, float PosY);
  // The icon missing from the cache: fetched, and the ad shown once it is written.
  bool ShowNativeVideoAd();
  void OnNativeIconDownloaded();
  // Every change of the active scene: a video or native video still waiting for its creative is
  // not shown in another scene than the main menu.
  void OnSceneChanged(engine::Scene current, engine::Scene next);
  void DestroyAd(AdTypes adType);
  std::string GetPromoText(int adIndex) const;
  bool CanShowFullScreenAd() const { return !pause_.canShowAd || pause_.canShowAd(); }
  void ResetAdTimer() const {
    if (pause_.resetAdTimer) pause_.resetAdTimer();
  }

  // --- cache ---
  static bool IsFileFresh(double hours) { return hours < kFreshHours; }
  static bool FileExists(const std::filesystem::path& path);
  // Age in hours of the file at `path` by its creation time; none when it is not a regular file.
  std::optional<double> FileAgeHours(const std::filesystem::path& path) const;
  // Uses the cached file when it is fresh, else downloads it.
  void CheckCreative(const std::string& fileLink, int project, std::size_t maxBytes, const CreativeTicket& ticket);
  engine::Task AdDownloadHandler(std::string downloadURL, std::string saveURL, CreativeTicket ticket, bool subscribe,
                                 std::size_t maxBytes);
  // Deletes the cache folders of projects no longer promoted.
  void CleanExtraAds();
  void CacheAdPrefabs();

  static constexpr double kFreshHours = 168.0;

 private:
  struct Format {
    std::vector<int>& list;
    int& position;
    bool& ready;
    int& filesCounter;
  };
  // None for a type that is not a house-ad format (REWARDED).
  std::optional<Format> FormatOf(AdTypes adType);
  void RequestFormat(AdTypes adType);
  // The adData entry at the format's position; null when the position is out of range.
  AdData* CurrentEntry(AdTypes adType);
  // What every show of a ready format starts with: the format switched on and ready (else
  // `notReady` is warned), then its current entry.
  AdData* EntryToShow(AdTypes adType, const char* notReady);
  // The full-screen formats wait out the pause after the last full-screen ad; says so when they must.
  bool FullScreenAllowed() const;
  // Copies of what a view shows of an entry: the format's next request may move the rotation on.
  // The promotional line draws a random message, so only formats that show one ask for it.
  struct Listing {
    std::string name, url, promo;
  };
  Listing ListingOf(const AdData& e, bool withPromo = true) const;
  // Cache path of an existing creative file; none when the link is not accepted or the file is absent.
  std::optional<std::filesystem::path> CachedFile(const std::string& link, int project) const;
  // The entry's icon and current still decoded into `icon` and `image` (emptied first); false, and
  // nothing decoded, when either file is not in the cache.
  bool DecodeIconAndImage(const AdData& e, std::shared_ptr<engine::Texture>& icon,
                          std::shared_ptr<engine::Texture>& image) const;
  // The native show, placed at (x, y) when a position is given.
  bool ShowNative(std::optional<engine::Vector2> position);
  // The cached video of the entry's current video creative; none when it is not on disk.
  std::optional<std::filesystem::path> VideoFileOf(const AdData& e) const;
  void ShowVideo(std::optional<engine::Vector2> position);
  void DestroyVideoAd(AdTypes adType);
  void EndStartUp(StartUp state);
  // Fills in the outcome's wait; the transport is required.
  ReplyPtr Post(const char* path, const FormFields& form);

  PelkoAdsSetup setup_;
  FullScreenPause pause_;
  StartUp startUp_ = StartUp::NotStarted;
  std::vector<int> ownNativeVideoAds_;
  // Per format (by AdTypes value): the request in progress and which of its files have completed.
  std::uint64_t requestSerial_[9] = {};
  std::uint32_t completedFiles_[9] = {};
};

}  // namespace PelkoLabs::PelkoAds
