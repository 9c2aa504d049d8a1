#include "mediation/VTSettings.h"

#include <memory>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"

namespace PelkoLabs::Vantor {
namespace {

using Shared::Brands;
using Shared::Platforms;

struct State {
  std::unique_ptr<VTSettings> instance;
  std::function<bool()> advertisementsEnabled;
  VTSettings::GameAnalyticsWriter gameAnalyticsWriter;
};

State& S() {
  static State state;
  return state;
}

std::unique_ptr<VTSettings> Load() {
  auto settings = std::make_unique<VTSettings>();
  const auto text = engine::Resources::LoadText(VTSettings::kResourcePath);
  if (!text) return settings;  // not authored: the defaults, silently
  if (!engine::FromJsonOverwrite(*text, *settings)) {
    engine::Debug::LogWarning(std::string("VTSettings: the asset '") + VTSettings::kResourcePath +
                              "' is not a settings object (invalid JSON); using the default settings");
    return std::make_unique<VTSettings>();
  }
  return settings;
}

VTSettings& I() { return VTSettings::Instance(); }

std::string Trim(const std::string& s) {
  constexpr const char* kBlank = " \t\n\r\f\v";
  const auto first = s.find_first_not_of(kBlank);
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(kBlank);
  return s.substr(first, last - first + 1);
}

// Characters, not bytes: a signature may hold non-ASCII text.
std::size_t CharacterCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Writes one AdIds field chosen by its exact name; false when no field has that name.
struct FieldByName {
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

VTSettings& VTSettings::Instance() {
  auto& s = S();
  if (!s.instance) s.instance = Load();
  return *s.instance;
}

void VTSettings::UnloadInstance() { S().instance.reset(); }

const std::string& VTSettings::GetSignature() { return I().UserSignature; }
Brands VTSettings::GetBrand() { return I().Brand; }
Platforms VTSettings::GetPlatform() { return I().Platform; }
bool VTSettings::IsAdTimerEnabled() { return I().EnableTimer; }
float VTSettings::GetAdTimer() { return I().TimerValue; }
bool VTSettings::GetLogs() { return I().Logs; }
bool VTSettings::GetValidation() { return I().Validation; }
bool VTSettings::GetTestMode() { return I().TestMode; }
int VTSettings::GetBannerPosition() { return I().BannerPosition; }
const std::string& VTSettings::GetMediationKey_Google() { return I().MEDKEY_Google; }
const std::string& VTSettings::GetMediationKey_Apple() { return I().MEDKEY_Apple; }
bool VTSettings::EnableIconAd() { return I().enableIconAd; }
bool VTSettings::EnableBannerAd() { return I().enableBannerAd; }
bool VTSettings::EnableInterstitialAd() { return I().enableInterstitialAd; }
bool VTSettings::EnableIntersitialVideoAd() { return I().enableIntersitialVideoAd; }
bool VTSettings::EnableVideoAd() { return I().enableVideoAd; }
bool VTSettings::EnableNativeAd() { return I().enableNativeAd; }
bool VTSettings::EnableNativeVideoAd() { return I().enableNativeVideoAd; }

bool VTSettings::IsAdvertisementsEnabled() {
  const auto& source = S().advertisementsEnabled;
  return source ? source() : false;
}

void VTSettings::SetAdvertisementsEnabledSource(std::function<bool()> source) {
  S().advertisementsEnabled = std::move(source);
}

std::string VTSettings::GetMediationKey() {
  const auto& s = I();
  switch (s.Platform) {
    case Platforms::Google:
    case Platforms::Amazon:
    case Platforms::UDP:
      return s.MEDKEY_Google;
    case Platforms::Apple:
      return s.MEDKEY_Apple;
  }
  return {};
}

std::string VTSettings::GetAdmobAppID() {
  const auto& s = I();
  switch (s.Platform) {
    case Platforms::Google:
    case Platforms::Amazon:
      return s.AdmobIDs_Google.AppID;
    case Platforms::Apple:
      return s.AdmobIDs_Apple.AppID;
    case Platforms::UDP:
      return {};
  }
  return {};
}

std::optional<AdMobAdUnits> VTSettings::GetAdmobAdUnits() {
  const auto& s = I();
  switch (s.Platform) {
    case Platforms::Google:
    case Platforms::Amazon:
      return s.AdmobIDs_Google.AdUnits;
    case Platforms::Apple:
      return s.AdmobIDs_Apple.AdUnits;
    case Platforms::UDP:
      return std::nullopt;
  }
  return std::nullopt;
}

BannerSizes VTSettings::GetBannerSize() {
  switch (I().BannerSize) {
    case BannerSizes::LARGE:
      return BannerSizes::LARGE;
    case BannerSizes::RECTANGLE:
      return BannerSizes::RECTANGLE;
    case BannerSizes::BANNER:
      return BannerSizes::BANNER;
    case BannerSizes::SMART:
      return BannerSizes::SMART;
  }
  return BannerSizes::SMART;
}

void VTSettings::SetBrand(Brands brand) { I().Brand = brand; }
void VTSettings::SetPlatform(Platforms platform) { I().Platform = platform; }
void VTSettings::SetLogs(bool logs) { I().Logs = logs; }
void VTSettings::SetTestMode(bool test) { I().TestMode = test; }

void VTSettings::SetAdTimer(float timer, Platforms platform) {
  auto& s = I();
  s.EnableTimer = true;
  if (platform == s.Platform) s.TimerValue = timer;
}

void VTSettings::OverrideMediationKeys(const std::vector<Shared::MediationData>& data) {
  auto& s = I();
  for (const auto& d : data) {
    if (d.Platform == "Google")
      s.MEDKEY_Google = d.MediationKey;
    else if (d.Platform == "Amazon")
      s.MEDKEY_Amazon = d.MediationKey;
    else if (d.Platform == "Apple")
      s.MEDKEY_Apple = d.MediationKey;
  }
}

void VTSettings::SetMediationDataFromServer(const std::vector<BannerData>& bannerData,
                                            const std::vector<AdIdData>& adIdData) {
  auto& s = I();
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
    FieldByName writer{row.Network, row.AdKey};
    target->Fields(writer);
  }
  SetMediationIDs();
}

void VTSettings::SetMediationIDs() {
  auto& s = I();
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
  if (const auto& writer = S().gameAnalyticsWriter) writer(s.GameAnalyticsIDs_Google, s.GameAnalyticsIDs_Apple);

  for (const AdIds* ids : {&s.Google_IDs, &s.Amazon_IDs, &s.Apple_IDs}) {
    if (!ids->FPGameId.empty()) {
      s.GadsmeAPIKey = Trim(ids->FPGameId);
      break;
    }
  }
  SetBannerValues();
}

void VTSettings::SetBannerValues() {
  auto& s = I();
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
    case Platforms::UDP:
      break;
  }
  if (!source) return;
  s.BannerSize = static_cast<BannerSizes>(source->BannerSize);
  s.BannerPosition = source->BannerPosition;
}

void VTSettings::SetGameAnalyticsWriter(GameAnalyticsWriter writer) { S().gameAnalyticsWriter = std::move(writer); }

void VTSettings::SetBuildTimeParameters(std::string signature, Brands brand, Platforms platform,
                                        std::string_view buildStage) {
  auto& s = I();
  s.UserSignature = std::move(signature);
  s.Brand = brand;
  s.Platform = platform;
  if (buildStage == "testing") {
    s.Logs = s.Validation = s.TestMode = true;
  } else if (buildStage == "production") {
    s.Logs = s.Validation = s.TestMode = false;
  }
}

bool VTSettings::ValidateSignature(std::string_view /*signature*/, std::string& errorMessage) {
  // Our strings are never null, so the "absent" case of the tool is the empty one here.
  const auto length = CharacterCount(I().UserSignature);
  if (length < 35 || length > 55) {
    errorMessage = "Please provide a valid user signature !";
    return false;
  }
  return true;
}

bool VTSettings::ValidateBrand(Brands /*brand*/, std::string& errorMessage) {
  const auto& s = I();
  Brands known{};
  std::string lower = Shared::ToString(s.Brand);
  if (!Shared::TryParse(lower, known)) return false;  // not one of the six: fails without a message
  for (auto& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const auto& id = s.BundleIdentifier;
  if (!id.empty()) {
    if (id.find(lower) != std::string::npos) return true;
    if (s.Brand == Brands::Kestrova && id.find("harrowmoor") != std::string::npos) return true;
    if (s.Brand == Brands::Dunmarsh && id.find("velvetquill") != std::string::npos) return true;
  }
  errorMessage = "Please choose corret Brand for this project !";
  return false;
}

bool VTSettings::CanGetIDs() {
  auto& s = I();
  const auto length = CharacterCount(s.UserSignature);
  if (s.UserSignature.empty() || length < 35 || length > 55) return false;
  return ValidateBrand(s.Brand, s.error);
}

bool VTSettings::CanSyncMediationKey() {
  const auto& s = I();
  return s.MEDKEY_Google.empty() || s.MEDKEY_Amazon.empty() || s.MEDKEY_Apple.empty();
}

void VTSettings::DisablePlugin() { I().EnablePlugin = false; }

}  // namespace PelkoLabs::Vantor
