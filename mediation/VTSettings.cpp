/*
 * Keeps one settings object per engine context and serves reads and changes on it. The first
 * access loads the JSON resource into a default object; later calls share that object, so a change
 * shows in following reads until UnloadInstance drops it. Store-dependent getters switch on the
 * held Platform, which therefore has to be right before they are asked. The editor checks judge
 * the held signature, brand and bundle identifier. The advertisement switch is not a setting but a
 * function registered from outside and kept beside the object.
 */
#include "mediation/VTSettings.h"

#include <memory>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"

namespace PelkoLabs::Vantor {
namespace {

using Shared::Brands;
using Shared::Platforms;

// UnloadInstance empties only instance, so a registered advertisement source survives a reload of
// the settings.
struct State {
  std::unique_ptr<VTSettings> instance;
  std::function<bool()> advertisementsEnabled;
};

// Per context, like the settings themselves.
State& S() { return engine::Context::Current().GetOrCreate<State>(); }

std::unique_ptr<VTSettings> Load() {
  auto settings = std::make_unique<VTSettings>();
  const auto text = engine::Resources::LoadText(VTSettings::kResourcePath);
  if (!text) return settings;  // not authored: the defaults, silently
  if (!engine::FromJsonOverwrite(*text, *settings)) {
    engine::Debug::LogWarning(std::string("VTSettings: the asset '") + VTSettings::kResourcePath +
                              "' is not a settings object (invalid JSON); using the default settings");
    // A new object, so that nothing the failed read may have written into the first one survives.
    return std::make_unique<VTSettings>();
  }
  return settings;
}

VTSettings& I() { return VTSettings::Instance(); }

// Characters, not bytes: a signature may hold non-ASCII text.
std::size_t CharacterCount(std::string_view s) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, where A9 & C0
  // is 80, so the two bytes count as one character.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

VTSettings& VTSettings::Instance() {
  auto& s = S();
  if (!s.instance) s.instance = Load();
  return *s.instance;
}

// References handed out earlier, by Instance() or by the string getters, dangle after this; fetch
// them again. In-memory changes are lost as well.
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

bool VTSettings::IsHouseAdFormatEnabled(Shared::AdTypes adType) {
  using Shared::AdTypes;
  switch (adType) {
    case AdTypes::ICON: return EnableIconAd();
    case AdTypes::BANNER: return EnableBannerAd();
    case AdTypes::INTERSTITIAL: return EnableInterstitialAd();
    case AdTypes::INTERSTITIALVIDEO: return EnableIntersitialVideoAd();
    case AdTypes::VIDEO: return EnableVideoAd();
    case AdTypes::NATIVE: return EnableNativeAd();
    case AdTypes::NATIVEVIDEO: return EnableNativeVideoAd();
    // REWARDED has no switch here and takes the false below, as would a number outside the enum.
    case AdTypes::REWARDED: break;
  }
  return false;
}

bool VTSettings::IsAdvertisementsEnabled() {
  const auto& source = S().advertisementsEnabled;
  // Calling an empty std::function throws, so the unregistered case is answered here.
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
    // UDP shares the Google mediation key, although it gets no AdMob ids from the getters below.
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

// nullopt tells "this store has no AdMob" apart from a set whose ids are merely empty. The result
// is a copy, so later server data does not reach a caller that keeps it.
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

// The stored value may be a plain number cast by SetBannerValues. A banner row left at its default
// holds 0, which matches no case and ends as SMART.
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
  // The server data calls this once per recognised banner row. On a Google build an Apple row with
  // 45 leaves TimerValue alone, while a Google row with 30 sets it to 30.
  if (platform == s.Platform) s.TimerValue = timer;
}

// Store names must match exactly and other names are ignored. With two entries for one store the
// later wins, and an empty key overwrites too. The keys last until SetMediationIDs writes them
// again from the id rows.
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

void VTSettings::SetBuildTimeParameters(std::string signature, Brands brand, Platforms platform,
                                        std::string_view buildStage) {
  auto& s = I();
  s.UserSignature = std::move(signature);
  s.Brand = brand;
  s.Platform = platform;
  // Any other stage name leaves the three switches as loaded.
  if (buildStage == "testing") {
    s.Logs = s.Validation = s.TestMode = true;
  } else if (buildStage == "production") {
    s.Logs = s.Validation = s.TestMode = false;
  }
}

bool VTSettings::ValidateSignature(std::string_view /*signature*/, std::string& errorMessage) {
  // Our strings are never null, so the "absent" case of the tool is the empty one here.
  const auto length = CharacterCount(I().UserSignature);
  // Both ends are allowed: 35 and 55 characters pass, 34 and 56 fail. errorMessage is written only
  // on failure.
  if (length < 35 || length > 55) {
    errorMessage = "Please provide a valid user signature !";
    return false;
  }
  return true;
}

// Passes when the bundle identifier contains the brand's lower-case name or, for two brands, an
// alternative name. An empty identifier fails with the message.
bool VTSettings::ValidateBrand(Brands /*brand*/, std::string& errorMessage) {
  const auto& s = I();
  Brands known{};
  std::string lower = Shared::ToString(s.Brand);
  if (!Shared::TryParse(lower, known)) return false;  // not one of the six: fails without a message
  // Done after TryParse, which gets the name exactly as ToString gave it. Only A to Z are changed,
  // whatever the locale; the identifier itself is searched as written, so it has to carry the name
  // in lower case.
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

// Needs a signature of valid length first and a matching brand second. A bad signature returns
// without a message; a brand mismatch leaves its text in the held error field, which success does
// not clear.
bool VTSettings::CanGetIDs() {
  auto& s = I();
  const auto length = CharacterCount(s.UserSignature);
  if (s.UserSignature.empty() || length < 35 || length > 55) return false;
  return ValidateBrand(s.Brand, s.error);
}

// True as long as at least one of the three store keys is still empty.
bool VTSettings::CanSyncMediationKey() {
  const auto& s = I();
  return s.MEDKEY_Google.empty() || s.MEDKEY_Amazon.empty() || s.MEDKEY_Apple.empty();
}

void VTSettings::DisablePlugin() { I().EnablePlugin = false; }

}  // namespace PelkoLabs::Vantor
