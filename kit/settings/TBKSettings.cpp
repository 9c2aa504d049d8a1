/*
 * Keeps one settings object in the current engine context and answers the static getters from it.
 * The object is made on first use, filled from the asset and then corrected. Store-dependent
 * getters choose their record by the Platform setting. The override methods change only the object
 * in memory, and OverrideSharedData copies selected values to the shared code and the mediation
 * layer, so it has to run again before those copies reflect a later override.
 */
#include "kit/settings/TBKSettings.h"

#include <memory>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"
#include "kit/settings/TBKSettingsAsset.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"

namespace PelkoLabs::Tobok::Settings {
namespace {

using Shared::Brands;
using Shared::Platforms;

TBKSettings& I() { return TBKSettings::Instance(); }

// UDP has no social links, and the null becomes an empty optional in the URL getters. A store
// whose link is merely blank returns a present but empty string, so callers that hide a button
// must test for both.
const SocialMediaLinks* SocialMedia(const TBKSettings& s) {
  switch (s.Platform) {
    case Platforms::Google:
      return &s.SocialMedia_Google;
    case Platforms::Apple:
      return &s.SocialMedia_Apple;
    case Platforms::Amazon:
      return &s.SocialMedia_Amazon;
    case Platforms::UDP:
      break;
  }
  return nullptr;
}

// UDP does have a project record of its own, unlike the social links. Null is left for a value
// that matches none of the cases.
const ProjectInfo* StoreRecord(const TBKSettings& s, Platforms platform) {
  switch (platform) {
    case Platforms::Google:
      return &s.ProjectData_Google;
    case Platforms::Apple:
      return &s.ProjectData_Apple;
    case Platforms::Amazon:
      return &s.ProjectData_Amazon;
    case Platforms::UDP:
      return &s.ProjectData_UDP;
  }
  return nullptr;
}

}  // namespace

TBKSettings& TBKSettings::Instance() {
  return engine::Context::Current().GetOrCreate<TBKSettings>([] {
    auto held = std::make_unique<TBKSettings>();
    LoadSettingsAsset(*held);  // missing or invalid: the new-instance values stay
    // Must follow the load, so that values read from the asset are checked as well as the initial
    // ones.
    RefuseUnplayableValues(*held);
    return held;
  });
}

// Drops the held object, and in-memory overrides with it; the next getter builds a new one from
// the asset. References obtained earlier from Instance or GetSignature must not be used after
// this.
void TBKSettings::UnloadInstance() { engine::Context::Current().Set<TBKSettings>(nullptr); }

Stage TBKSettings::GetProjectStage() { return I().ProjectStage; }
const std::string& TBKSettings::GetSignature() { return I().UserSignature; }
int TBKSettings::GetProjectID() { return I().ProjectID; }
Platforms TBKSettings::GetPlatform() { return I().Platform; }
bool TBKSettings::IsAdvertisementsEnabled() { return I().EnableAdvertisements; }
bool TBKSettings::IsCrossPromoEnabled() { return I().EnableCrossPromo; }
bool TBKSettings::EnableFadeTransition() { return I().FadeTransition; }
float TBKSettings::GetFadeSpeed() { return I().FadeSpeed; }
float TBKSettings::GetDefaultTimeScale() { return I().DefaultTimeScale; }
float TBKSettings::GetPauseTimeScale() { return I().PauseTimeScale; }
int TBKSettings::GetPlayableLevels() { return I().PlayableLevels; }
bool TBKSettings::GetLockLevels() { return I().LockLevels; }
int TBKSettings::GetTotalPlayers() { return I().TotalPlayers; }
bool TBKSettings::GetLockPlayers() { return I().LockPlayers; }

ProjectInfo TBKSettings::GetProjectInfo() { return GetProjectInfoExplicit(I().Platform); }

// Returns a copy, so changing it does not alter the settings. An unmatched platform gives an empty
// record, not an error.
ProjectInfo TBKSettings::GetProjectInfoExplicit(Platforms platform) {
  const ProjectInfo* record = StoreRecord(I(), platform);
  return record ? *record : ProjectInfo{};
}

Brands TBKSettings::GetBrand() { return GetBrandExplicit(I().Platform); }

// Reads the record directly so that an unmatched platform gets the brand named here, whatever
// value an empty ProjectInfo would hold.
Brands TBKSettings::GetBrandExplicit(Platforms platform) {
  const ProjectInfo* record = StoreRecord(I(), platform);
  return record ? record->Brand : Brands::Prestwyn;
}

std::string TBKSettings::GetBrandLogoPath() { return "PelkoLabs/BrandLogo/" + Shared::ToString(GetBrand()); }

// Joins the version and the build code: "1.2" with 34 gives "1.2_34", and a record not yet filled
// in gives "_0". The bundle identifier is not part of it.
std::string TBKSettings::GetProjectVersionAndBundle(Platforms platform) {
  const ProjectInfo info = GetProjectInfoExplicit(platform);
  return info.Version + "_" + std::to_string(info.BuildCode);
}

std::optional<std::string> TBKSettings::GetMoreGamesURL() {
  const auto& s = I();
  switch (s.Platform) {
    case Platforms::Google:
      return s.MoreGames_Google;
    case Platforms::Apple:
      return s.MoreGames_Apple;
    case Platforms::Amazon:
      return s.MoreGames_Amazon;
    case Platforms::UDP:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> TBKSettings::GetRateUsURL() {
  const auto& s = I();
  switch (s.Platform) {
    case Platforms::Google:
      return s.RateUs_Google;
    case Platforms::Apple:
      return s.RateUs_Apple;
    case Platforms::Amazon:
      return s.RateUs_Amazon;
    case Platforms::UDP:
      return std::string("UPD RateUs");
  }
  return std::nullopt;
}

std::optional<std::string> TBKSettings::GetFacebookURL() {
  const auto* links = SocialMedia(I());
  return links ? std::optional(links->Facebook) : std::nullopt;
}

std::optional<std::string> TBKSettings::GetInstagramURL() {
  const auto* links = SocialMedia(I());
  return links ? std::optional(links->Instagram) : std::nullopt;
}

std::optional<std::string> TBKSettings::GetYoutubeURL() {
  const auto* links = SocialMedia(I());
  return links ? std::optional(links->Youtube) : std::nullopt;
}

// The first entry wins if a name occurs twice. Use is not looked at, so a placement that is
// switched off is still returned and the caller has to check it.
std::optional<AdPlacements> TBKSettings::GetPlacementByName(Shared::PlacementNames placementName) {
  for (const auto& p : I().AdPlacement)
    if (p.PlacementName == placementName) return p;
  return std::nullopt;
}

// The parameter types are qualified because the class has a member called CampaignType, which
// would otherwise hide the enumeration's name. Nothing is written back to the asset here.
void TBKSettings::OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets, bool enableCrosspromo,
                                          bool enableLogs, Settings::CampaignType campaignType,
                                          Settings::CampaignType campaignOverride) {
  auto& s = I();
  s.EnableTestAds = enableTestAds;
  s.EnableAdvertisements = enableAdvertismenets;
  s.EnableCrossPromo = enableCrosspromo;
  s.EnableLogs = enableLogs;
  s.CampaignType = campaignType;
  s.ReceiveUniversalAds = campaignOverride;
}

// Replaces the whole list without merging, so a placement absent from the new one is no longer
// found by GetPlacementByName.
void TBKSettings::OverridePlacements(std::vector<AdPlacements> placements) { I().AdPlacement = std::move(placements); }

void TBKSettings::SetTotalPlayers(int PlayersCount) { I().TotalPlayers = PlayersCount; }

// Empties the advertisement lists only; the placements and the switches that enable advertising
// stay as they are.
void TBKSettings::ResetAdvertisementsData() {
  auto& s = I();
  s.Icon.clear();
  s.InterstitialAds.clear();
  s.VideoAds.clear();
  s.InterstitialVideoAds.clear();
}

// Copies the current values, so a later change to logs or test ads does not reach the shared code
// until this runs again. The ad switch differs: the mediation layer gets a function and sees the
// setting at the time it asks.
void TBKSettings::OverrideSharedData() {
  const auto& s = I();
  // Taken for the real platform, so a UDP build keeps the brand and category of its own record
  // even though it is presented to the shared code as Google.
  const ProjectInfo info = GetProjectInfo();

  using Shared::SharedUtils;
  SharedUtils::ProjectID = s.ProjectID;
  SharedUtils::Signature = s.UserSignature;
  SharedUtils::EnableLogs = s.EnableLogs;
  SharedUtils::TestAds = s.EnableTestAds;
  SharedUtils::Brand = info.Brand;
  SharedUtils::GameOrientation = s.ProjectOrientation;
  // The shared code knows no UDP store: a UDP build talks to everything as a Google build.
  SharedUtils::Platform = s.Platform == Platforms::UDP ? Platforms::Google : s.Platform;
  SharedUtils::Category = info.Category;

  using Vantor::VTSettings;
  // Receives the platform unmapped: a UDP build is passed on as UDP here, while SharedUtils holds
  // Google.
  VTSettings::SetPlatform(s.Platform);
  VTSettings::SetLogs(s.EnableLogs);
  VTSettings::SetBrand(info.Brand);
  // The mediation layer sits below the kit, so it reads the kit's ad switch through this source.
  VTSettings::SetAdvertisementsEnabledSource([] { return TBKSettings::IsAdvertisementsEnabled(); });
}

}  // namespace PelkoLabs::Tobok::Settings
