#pragma once
// The kit's project configuration, one JSON asset shipped with the game (resource
// "PelkoLabs/Tobok/TBKSettings"), loaded once on first use and read through static getters.
//
// Two kinds of change exist and are kept apart:
//  - run-time overrides (OverrideProjectSettings, OverridePlacements, SetTotalPlayers,
//    ResetAdvertisementsData) change the in-memory copy only, so every start begins from the shipped
//    values;
//  - editing operations (CopyGoogleSettingstoOthers, ResetAllSettings, EditAsset) are developer tools:
//    they apply the same change to the in-memory copy and to the asset file as it is on disk, and write
//    the file back atomically when it changed. Server overrides therefore never reach the file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/settings/AdPlacements.h"
#include "kit/settings/ProjectInfo.h"
#include "kit/settings/SettingsEnums.h"
#include "kit/settings/SocialMediaLinks.h"
#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::Tobok::Settings {

struct BuildPrecheckResult {
  bool ok = true;
  std::string message;
};

class TBKSettings {
 public:
  static constexpr const char* kResourcePath = "PelkoLabs/Tobok/TBKSettings";
  static constexpr const char* kNotFetched = "Not Fetched";

  enum class BuildTypes { AppBundle = 0, APK = 1 };

  std::string UserSignature;
  int ProjectID = 0;
  Shared::Platforms Platform = Shared::Platforms::Google;
  Shared::Orientation ProjectOrientation = Shared::Orientation::Landscape;
  ProjectInfo ProjectData_Google;
  ProjectInfo ProjectData_Apple;
  ProjectInfo ProjectData_Amazon;
  ProjectInfo ProjectData_UDP;
  std::string AppleID;
  std::string Icon;  // picture, by resource path
  bool EnableAdvertisements = false;
  bool EnableTestAds = false;
  bool EnableCrossPromo = false;
  Settings::CampaignType CampaignType = Settings::CampaignType::LocalCampaign;
  Settings::CampaignType ReceiveUniversalAds = Settings::CampaignType::UniversalCampaign;
  bool EnableLogs = false;
  std::string RateUs_Google = kNotFetched;
  std::string RateUs_Amazon = kNotFetched;
  std::string RateUs_Apple = kNotFetched;
  std::string MoreGames_Google = kNotFetched;
  std::string MoreGames_Amazon = kNotFetched;
  std::string MoreGames_Apple = kNotFetched;
  SocialMediaLinks SocialMedia_Google;
  SocialMediaLinks SocialMedia_Apple;
  SocialMediaLinks SocialMedia_Amazon;
  std::string PromoText_1;
  std::string PromoText_2;
  std::string PromoText_3;
  std::vector<std::string> InterstitialAds;       // pictures, by resource path
  std::vector<std::string> InterstitialVideoAds;  // video clips, by asset path
  std::vector<std::string> VideoAds;              // video clips, by asset path
  bool FadeTransition = true;
  float FadeSpeed = 1.5f;
  float DefaultTimeScale = 1.0f;
  float PauseTimeScale = 0.01f;  // not 0: paused time still creeps at one hundredth
  bool LockLevels = true;
  int PlayableLevels = 10;
  bool LockPlayers = true;
  int TotalPlayers = 3;
  std::vector<AdPlacements> AdPlacement;
  std::string ProjectName;
  std::string SVNPath;
  std::string BuildPath;
  Stage ProjectStage = Stage::TESTING;
  BuildTypes BuildType = BuildTypes::AppBundle;

  template <class V>
  void Fields(V& v) {
    v("UserSignature", UserSignature);
    v("ProjectID", ProjectID);
    v("Platform", Platform);
    v("ProjectOrientation", ProjectOrientation);
    v("ProjectData_Google", ProjectData_Google);
    v("ProjectData_Apple", ProjectData_Apple);
    v("ProjectData_Amazon", ProjectData_Amazon);
    v("ProjectData_UDP", ProjectData_UDP);
    v("AppleID", AppleID);
    v("Icon", Icon);
    v("EnableAdvertisements", EnableAdvertisements);
    v("EnableTestAds", EnableTestAds);
    v("EnableCrossPromo", EnableCrossPromo);
    v("CampaignType", CampaignType);
    v("ReceiveUniversalAds", ReceiveUniversalAds);
    v("EnableLogs", EnableLogs);
    v("RateUs_Google", RateUs_Google);
    v("RateUs_Amazon", RateUs_Amazon);
    v("RateUs_Apple", RateUs_Apple);
    v("MoreGames_Google", MoreGames_Google);
    v("MoreGames_Amazon", MoreGames_Amazon);
    v("MoreGames_Apple", MoreGames_Apple);
    v("SocialMedia_Google", SocialMedia_Google);
    v("SocialMedia_Apple", SocialMedia_Apple);
    v("SocialMedia_Amazon", SocialMedia_Amazon);
    v("PromoText_1", PromoText_1);
    v("PromoText_2", PromoText_2);
    v("PromoText_3", PromoText_3);
    v("InterstitialAds", InterstitialAds);
    v("InterstitialVideoAds", InterstitialVideoAds);
    v("VideoAds", VideoAds);
    v("FadeTransition", FadeTransition);
    v("FadeSpeed", FadeSpeed);
    v("DefaultTimeScale", DefaultTimeScale);
    v("PauseTimeScale", PauseTimeScale);
    v("LockLevels", LockLevels);
    v("PlayableLevels", PlayableLevels);
    v("LockPlayers", LockPlayers);
    v("TotalPlayers", TotalPlayers);
    v("AdPlacement", AdPlacement);
    v("ProjectName", ProjectName);
    v("SVNPath", SVNPath);
    v("BuildPath", BuildPath);
    v("ProjectStage", ProjectStage);
    v("BuildType", BuildType);
  }

  // The loaded settings. A missing asset gives the new-instance values silently; an asset that is not
  // a settings object gives them with a warning.
  static TBKSettings& Instance();
  // Drops the loaded settings so that the next Instance() loads the asset again (tests and tools).
  static void UnloadInstance();

  static Stage GetProjectStage();
  static const std::string& GetSignature();
  static int GetProjectID();
  static Shared::Platforms GetPlatform();
  static bool IsAdvertisementsEnabled();
  static bool IsCrossPromoEnabled();
  static bool EnableFadeTransition();
  static float GetFadeSpeed();
  static float GetDefaultTimeScale();
  static float GetPauseTimeScale();
  static int GetPlayableLevels();
  static bool GetLockLevels();
  static int GetTotalPlayers();
  static bool GetLockPlayers();

  // Per store: the current Platform's, or an explicit one. Outside the four stores: an empty record,
  // and brand Prestwyn.
  static ProjectInfo GetProjectInfo();
  static ProjectInfo GetProjectInfoExplicit(Shared::Platforms platform);
  static Shared::Brands GetBrand();
  static Shared::Brands GetBrandExplicit(Shared::Platforms platform);
  // Resource path of the brand's logo picture: "PelkoLabs/BrandLogo/" + brand name.
  static std::string GetBrandLogoPath();
  // Version + "_" + BuildCode of that store's record.
  static std::string GetProjectVersionAndBundle(Shared::Platforms platform);

  // Store links by Platform; none where the store has no such link (UDP, or a value outside the
  // four). UDP's rate link is the text "UPD RateUs".
  static std::optional<std::string> GetMoreGamesURL();
  static std::optional<std::string> GetRateUsURL();
  static std::optional<std::string> GetFacebookURL();
  static std::optional<std::string> GetInstagramURL();
  static std::optional<std::string> GetYoutubeURL();

  // The first placement with that name, in list order.
  static std::optional<AdPlacements> GetPlacementByName(Shared::PlacementNames placementName);

  // Run-time overrides from the product server; in memory only.
  static void OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets, bool enableCrosspromo,
                                      bool enableLogs, Settings::CampaignType campaignType,
                                      Settings::CampaignType campaignOverride);
  static void OverridePlacements(std::vector<AdPlacements> placements);
  static void SetTotalPlayers(int PlayersCount);
  static void ResetAdvertisementsData();

  // Copies the values the shared code needs into SharedUtils and the mediation settings. UDP builds
  // are Google builds for the shared code, but the mediation settings get UDP itself.
  static void OverrideSharedData();

  // Editing operations. They return false when the change could not be written to the asset (the
  // in-memory copy is changed regardless).
  static bool ValidateSignature(std::string_view signature, std::string& errorMessage);
  static bool CopyGoogleSettingstoOthers();
  static bool ResetAllSettings();
  // Applies edit to the in-memory copy and to the asset as on disk, then writes the asset back if its
  // content changed. Refuses (false, nothing written) when the asset on disk cannot be read as settings.
  static bool EditAsset(const std::function<void(TBKSettings&)>& edit);
  // Where the asset file lives under the current assets folder.
  static std::string AssetFilePath();

  static BuildPrecheckResult BuildPrechecks();
};

}  // namespace PelkoLabs::Tobok::Settings
