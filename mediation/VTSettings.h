#pragma once
// Settings of the mediation layer: per-store ids for the ad and analytics services, banner values, the
// interstitial ad timer, the house-ad format switches and the log/validation/test switches.
// Loaded once from the resource "PelkoLabs/Vantor/VTSettings"; run-time changes stay in memory.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/shared/SharedEnums.h"
#include "mediation/MediationData.h"
#include "mediation/VTSettingsTypes.h"

namespace PelkoLabs::Vantor {

class VTSettings {
 public:
  static constexpr const char* kResourcePath = "PelkoLabs/Vantor/VTSettings";

  struct AdMobIDs {
    std::string AppID;
    AdMobAdUnits AdUnits;

    AdMobIDs() = default;
    explicit AdMobIDs(std::string appId) : AppID(std::move(appId)) {}

    template <class V>
    void Fields(V& v) {
      v("AppID", AppID);
      v("AdUnits", AdUnits);
    }
  };

  struct GameAnalyticsIDs {
    std::string GameKey;
    std::string SecretKey;

    GameAnalyticsIDs() = default;
    GameAnalyticsIDs(std::string gameKey, std::string secretKey)
        : GameKey(std::move(gameKey)), SecretKey(std::move(secretKey)) {}

    template <class V>
    void Fields(V& v) {
      v("GameKey", GameKey);
      v("SecretKey", SecretKey);
    }
  };

  bool EnablePlugin = false;
  std::string UserSignature;
  std::string BundleIdentifier;
  Shared::Brands Brand = Shared::Brands::Kestrova;
  Shared::Platforms Platform = Shared::Platforms::Google;
  bool EnableTimer = true;
  float TimerValue = 20;
  std::string MEDKEY_Google;
  std::string MEDKEY_Amazon;
  std::string MEDKEY_Apple;
  AdMobIDs AdmobIDs_Google;
  AdMobIDs AdmobIDs_Amazon;
  AdMobIDs AdmobIDs_Apple;
  GameAnalyticsIDs GameAnalyticsIDs_Google;
  GameAnalyticsIDs GameAnalyticsIDs_Amazon;
  GameAnalyticsIDs GameAnalyticsIDs_Apple;
  std::string GadsmeAPIKey;
  AdIds Google_IDs;
  AdIds Amazon_IDs;
  AdIds Apple_IDs;
  BannerData banner_Google;
  BannerData banner_Apple;
  BannerData banner_Amazon;
  std::string error;
  std::vector<std::string> SKAdNetworkIDs;
  BannerSizes BannerSize = BannerSizes::SMART;
  int BannerPosition = 2;
  bool enableIconAd = false;
  bool enableBannerAd = false;
  bool enableInterstitialAd = false;
  bool enableIntersitialVideoAd = false;
  bool enableVideoAd = true;
  bool enableNativeAd = false;
  bool enableNativeVideoAd = true;
  bool Logs = false;
  bool Validation = false;
  bool TestMode = false;

  template <class V>
  void Fields(V& v) {
    v("EnablePlugin", EnablePlugin);
    v("UserSignature", UserSignature);
    v("BundleIdentifier", BundleIdentifier);
    v("Brand", Brand);
    v("Platform", Platform);
    v("EnableTimer", EnableTimer);
    v("TimerValue", TimerValue);
    v("MEDKEY_Google", MEDKEY_Google);
    v("MEDKEY_Amazon", MEDKEY_Amazon);
    v("MEDKEY_Apple", MEDKEY_Apple);
    v("AdmobIDs_Google", AdmobIDs_Google);
    v("AdmobIDs_Amazon", AdmobIDs_Amazon);
    v("AdmobIDs_Apple", AdmobIDs_Apple);
    v("GameAnalyticsIDs_Google", GameAnalyticsIDs_Google);
    v("GameAnalyticsIDs_Amazon", GameAnalyticsIDs_Amazon);
    v("GameAnalyticsIDs_Apple", GameAnalyticsIDs_Apple);
    v("GadsmeAPIKey", GadsmeAPIKey);
    v("Google_IDs", Google_IDs);
    v("Amazon_IDs", Amazon_IDs);
    v("Apple_IDs", Apple_IDs);
    v("banner_Google", banner_Google);
    v("banner_Apple", banner_Apple);
    v("banner_Amazon", banner_Amazon);
    v("error", error);
    v("SKAdNetworkIDs", SKAdNetworkIDs);
    v("BannerSize", BannerSize);
    v("BannerPosition", BannerPosition);
    v("enableIconAd", enableIconAd);
    v("enableBannerAd", enableBannerAd);
    v("enableInterstitialAd", enableInterstitialAd);
    v("enableIntersitialVideoAd", enableIntersitialVideoAd);
    v("enableVideoAd", enableVideoAd);
    v("enableNativeAd", enableNativeAd);
    v("enableNativeVideoAd", enableNativeVideoAd);
    v("Logs", Logs);
    v("Validation", Validation);
    v("TestMode", TestMode);
  }

  // The held settings; loaded on first use. A missing asset gives the defaults above silently; an
  // asset that is not a settings object gives them with a warning.
  static VTSettings& Instance();
  // Drops the held settings so that the next Instance() loads again (tests and tools).
  static void UnloadInstance();

  // Plain reads.
  static const std::string& GetSignature();
  static Shared::Brands GetBrand();
  static Shared::Platforms GetPlatform();
  static bool IsAdTimerEnabled();
  static float GetAdTimer();
  static bool GetLogs();
  static bool GetValidation();
  static bool GetTestMode();
  static int GetBannerPosition();
  static const std::string& GetMediationKey_Google();
  static const std::string& GetMediationKey_Apple();
  static bool EnableIconAd();
  static bool EnableBannerAd();
  static bool EnableInterstitialAd();
  static bool EnableIntersitialVideoAd();
  static bool EnableVideoAd();
  static bool EnableNativeAd();
  static bool EnableNativeVideoAd();
  // The switch above of a house-ad format; false for a type that is none (REWARDED).
  static bool IsHouseAdFormatEnabled(Shared::AdTypes adType);

  // The kit's advertisement switch. The kit registers its source (it sits above this layer); false
  // until it has.
  static bool IsAdvertisementsEnabled();
  static void SetAdvertisementsEnabledSource(std::function<bool()> source);

  // Per-store selection; Amazon builds use the Google mediation key and AdMob ids.
  static std::string GetMediationKey();
  static std::string GetAdmobAppID();
  static std::optional<AdMobAdUnits> GetAdmobAdUnits();  // none for UDP
  static BannerSizes GetBannerSize();                    // out-of-range values read as SMART

  static void SetBrand(Shared::Brands brand);
  static void SetPlatform(Shared::Platforms platform);
  static void SetLogs(bool logs);
  static void SetTestMode(bool test);
  // Always switches the timer on; the length changes only for the build's own store.
  static void SetAdTimer(float timer, Shared::Platforms platform);
  static void OverrideMediationKeys(const std::vector<Shared::MediationData>& data);

  // Applies the product server's reply (banner rows and id rows) to the in-memory settings.
  static void SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                         const std::vector<AdIdData>& adIdData);
  static void SetMediationIDs();
  static void SetBannerValues();

  // The analytics service keeps its own platform slots: emptied, then Android (slot 0, the Google
  // keys) and iOS (slot 1, the Apple keys), each with the application's version as its build.
  static void WriteGameAnalyticsSettings();

  // Build process: "testing" switches logs, validation and test ads on, "production" off.
  static void SetBuildTimeParameters(std::string signature, Shared::Brands brand, Shared::Platforms platform,
                                     std::string_view buildStage);

  // Editor checks of the asset's own UserSignature and Brand; the first arguments are not consulted,
  // as in the tool they come from.
  static bool ValidateSignature(std::string_view signature, std::string& errorMessage);
  static bool ValidateBrand(Shared::Brands brand, std::string& errorMessage);
  static bool CanGetIDs();
  static bool CanSyncMediationKey();
  static void DisablePlugin();
};

}  // namespace PelkoLabs::Vantor
