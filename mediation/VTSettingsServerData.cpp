// The product server's banner and id rows applied to the in-memory mediation settings.
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Application.h"
#include "mediation/VTSettings.h"
#include "services/analytics/AnalyticsServices.h"

namespace PelkoLabs::Vantor {
namespace {

using Shared::Platforms;

// Cuts blanks at both ends and keeps inner ones. For " ab " first is 1 and last is 2, so two
// characters are taken; text made only of blanks gives an empty string.
std::string Trim(const std::string& s) {
  constexpr const char* kBlank = " \t\n\r\f\v";
  const auto first = s.find_first_not_of(kBlank);
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(kBlank);
  return s.substr(first, last - first + 1);
}

// Writes the one AdIds field whose name matches exactly; an unknown name writes nothing.
struct FieldByName {
  // Both members refer to the row being applied, so the writer must not outlive that row.
  std::string_view name;
  const std::string& value;
  bool found = false;
  void operator()(const char* key, std::string& field) {
    if (!found && name == key) {
      field = value;
      found = true;
    }
  }
};

void ApplyAdMobIds(const AdIds& ids, VTSettings::AdMobIDs& admob) {
  // The app id decides for the whole set: without it the unit ids sent along are ignored too, and
  // the held ones stay.
  if (ids.AdmobAppId.empty()) return;
  admob.AppID = Trim(ids.AdmobAppId);
  // Ad-unit ids are taken as sent; only non-empty ones replace the authored values.
  const std::pair<const std::string*, std::string*> units[] = {
      {&ids.AdmobBannerid, &admob.AdUnits.BannerId},          {&ids.AdmobInterstitialid, &admob.AdUnits.InterstitialId},
      {&ids.AdmobRewardedid, &admob.AdUnits.RewardedVideoId}, {&ids.AdmobAppOpenid, &admob.AdUnits.AppOpenId},
      {&ids.AdmobNativeid, &admob.AdUnits.NativeId},
  };
  for (const auto& [from, to] : units)
    if (!from->empty()) *to = *from;
}

}  // namespace

void VTSettings::SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                            const std::vector<AdIdData>& adIdData) {
  auto& s = VTSettings::Instance();
  // Cleared first, so a store missing from the reply does not keep values of an earlier one. Rows
  // for another store name, UDP included, are passed over.
  s.banner_Google = BannerData{};
  s.banner_Apple = BannerData{};
  s.banner_Amazon = BannerData{};
  for (const auto& b : bannerData) {
    if (b.Platform == "Google") {
      s.banner_Google = b;
      SetAdTimer(b.AdTimer, Platforms::Google);
    } else if (b.Platform == "Apple") {
      s.banner_Apple = b;
      SetAdTimer(b.AdTimer, Platforms::Apple);
    } else if (b.Platform == "Amazon") {
      s.banner_Amazon = b;
      SetAdTimer(b.AdTimer, Platforms::Amazon);
    }
  }

  s.Google_IDs = AdIds{};
  s.Amazon_IDs = AdIds{};
  s.Apple_IDs = AdIds{};
  for (const auto& row : adIdData) {
    AdIds* target = nullptr;
    if (row.Platform == "Google")
      target = &s.Google_IDs;
    else if (row.Platform == "Apple")
      target = &s.Apple_IDs;
    else if (row.Platform == "Amazon" || row.Platform == "UDP")
      target = &s.Amazon_IDs;
    if (!target) continue;
    // The row's Network is used as a field name: "ISKey" fills AdIds::ISKey and "AdmobBannerid"
    // fills AdIds::AdmobBannerid. When two rows name the same field of one store, the later one
    // stays.
    FieldByName writer{row.Network, row.AdKey};
    target->Fields(writer);
  }
  // Has to follow both loops, since it derives the working values from the rows stored above.
  SetMediationIDs();
}

void VTSettings::SetMediationIDs() {
  auto& s = VTSettings::Instance();
  // Mediation and analytics keys are replaced even when the server sent none, so they can become
  // empty; the AdMob ids below keep their held values in that case.
  s.MEDKEY_Google = Trim(s.Google_IDs.ISKey);
  s.MEDKEY_Amazon = Trim(s.Amazon_IDs.ISKey);
  s.MEDKEY_Apple = Trim(s.Apple_IDs.ISKey);

  ApplyAdMobIds(s.Google_IDs, s.AdmobIDs_Google);
  ApplyAdMobIds(s.Amazon_IDs, s.AdmobIDs_Amazon);
  ApplyAdMobIds(s.Apple_IDs, s.AdmobIDs_Apple);

  s.GameAnalyticsIDs_Google = GameAnalyticsIDs(Trim(s.Google_IDs.GAGameKey), Trim(s.Google_IDs.GASecretKey));
  s.GameAnalyticsIDs_Amazon = GameAnalyticsIDs(Trim(s.Amazon_IDs.GAGameKey), Trim(s.Amazon_IDs.GASecretKey));
  s.GameAnalyticsIDs_Apple = GameAnalyticsIDs(Trim(s.Apple_IDs.GAGameKey), Trim(s.Apple_IDs.GASecretKey));

  // Before the analytics service starts: it reads its keys from its own settings.
  WriteGameAnalyticsSettings();

  // One key serves all stores: the first non-empty id in the order Google, Amazon, Apple wins,
  // whatever the build's store. If none was sent, the held key stays.
  for (const AdIds* ids : {&s.Google_IDs, &s.Amazon_IDs, &s.Apple_IDs}) {
    if (!ids->FPGameId.empty()) {
      s.GadsmeAPIKey = Trim(ids->FPGameId);
      break;
    }
  }
  SetBannerValues();
}

void VTSettings::SetBannerValues() {
  auto& s = VTSettings::Instance();
  const BannerData* source = nullptr;
  switch (s.Platform) {
    case Platforms::Google:
      source = &s.banner_Google;
      break;
    case Platforms::Apple:
      source = &s.banner_Apple;
      break;
    case Platforms::Amazon:
      source = &s.banner_Amazon;
      break;
    // UDP has no banner row, so its held size and position remain.
    case Platforms::UDP:
      break;
  }
  if (!source) return;
  // The server's number is not range-checked here; GetBannerSize turns unknown values into SMART.
  // A store without a row gets 0 for both size and position.
  s.BannerSize = static_cast<BannerSizes>(source->BannerSize);
  s.BannerPosition = source->BannerPosition;
}

// Copies keys from the GameAnalyticsIDs sets, so those must be filled before the call, as
// SetMediationIDs does.
void VTSettings::WriteGameAnalyticsSettings() {
  const auto& s = VTSettings::Instance();
  auto& analytics = services::AnalyticsServices::Analytics();
  const std::string& build = engine::Application::version();
  // Emptying first makes the two additions land in slots 0 and 1, which the calls below address by
  // number; without it a second run would append further slots.
  analytics.ClearPlatforms();
  analytics.AddPlatform("Android");
  analytics.AddPlatform("iOS");
  analytics.SetBuild(0, build);
  analytics.SetBuild(1, build);
  analytics.SetGameKey(0, s.GameAnalyticsIDs_Google.GameKey);
  analytics.SetSecretKey(0, s.GameAnalyticsIDs_Google.SecretKey);
  analytics.SetGameKey(1, s.GameAnalyticsIDs_Apple.GameKey);
  analytics.SetSecretKey(1, s.GameAnalyticsIDs_Apple.SecretKey);
}

}  // namespace PelkoLabs::Vantor
