/*
 * Turns the adapter's event operations into calls on the analytics service, each followed by a log
 * message. Scene and level events go out directly as progression events with a start, fail or
 * complete status. The two cross-promotion events share CrossPromoEvent, which translates the
 * house-ad type and builds the SDK name. No level state is kept between calls, so pairing a start
 * with its win or fail is up to the caller, and the event methods do not check that
 * InitializeAnalytics has run.
 */
#include "mediation/VT_GameAnalytics.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "kit/shared/SharedUtils.h"
#include "services/analytics/AnalyticsServices.h"

namespace PelkoLabs::Vantor {

using Shared::AdTypes;
using Shared::SharedUtils;
using services::AnalyticsAdAction;
using services::AnalyticsAdType;
using services::ProgressionStatus;

namespace {
services::AnalyticsService& Service() { return services::AnalyticsServices::Analytics(); }
}  // namespace

void VT_IronSourceAnalytics::InitializeAnalytics() { SharedUtils::ShowMessage_VT("Setting up IronSourceAnalytics !"); }

void VT_GameAnalytics::InitializeAnalytics() {
  SharedUtils::ShowMessage_VT("Setting up GameAnalytics !");
  GAPrefab = engine::Resources::LoadPrefab(kTemplatePath);
  // The template becomes a child of this object before the service is initialized. If it cannot be
  // loaded, only this step is skipped and the service is still initialized.
  if (GAPrefab) engine::Instantiate(*GAPrefab, &transform());
  Service().Initialize();
}

void VT_GameAnalytics::StartILRD() { Service().StartMediationImpressionRevenue(); }

void VT_GameAnalytics::SceneLoadEvent(const std::string& LevelName) {
  Service().NewProgressionEvent(ProgressionStatus::Start, LevelName);
  SharedUtils::ShowMessage_VT("GameAnalytics: Scene Started -> Scene Name : " + LevelName);
}

void VT_GameAnalytics::SceneLoadEvent(const std::string& LevelName, const std::string& LevelIndex) {
  // The level goes out as a second part after the scene name, whereas LevelStartEvent sends the
  // level index as the first and only part.
  Service().NewProgressionEvent(ProgressionStatus::Start, LevelName, LevelIndex);
  SharedUtils::ShowMessage_VT("GameAnalytics: Scene Started -> Scene Name : " + LevelName + " | Level : " + LevelIndex);
}

void VT_GameAnalytics::LevelStartEvent(const std::string& LevelIndex) {
  Service().NewProgressionEvent(ProgressionStatus::Start, LevelIndex);
  SharedUtils::ShowMessage_VT("GameAnalytics: Level Start -> Level : " + LevelIndex);
}

void VT_GameAnalytics::LevelFailedEvent(const std::string& LevelIndex) {
  Service().NewProgressionEvent(ProgressionStatus::Fail, LevelIndex);
  SharedUtils::ShowMessage_VT("GameAnalytics: Level Fail -> Level : " + LevelIndex);
}

void VT_GameAnalytics::LevelWinEvent(const std::string& LevelIndex) {
  Service().NewProgressionEvent(ProgressionStatus::Complete, LevelIndex);
  SharedUtils::ShowMessage_VT("GameAnalytics: Level Win -> Level : " + LevelIndex);
}

// Several house-ad types share one service type: an icon is reported as a banner, and a native ad
// as an offer wall.
std::optional<AnalyticsAdType> VT_GameAnalytics::AdTypeFor(AdTypes adType) {
  switch (adType) {
    case AdTypes::ICON:
    case AdTypes::BANNER: return AnalyticsAdType::Banner;
    case AdTypes::INTERSTITIAL:
    case AdTypes::INTERSTITIALVIDEO: return AnalyticsAdType::Interstitial;
    case AdTypes::NATIVE:
    case AdTypes::NATIVEVIDEO: return AnalyticsAdType::OfferWall;
    case AdTypes::VIDEO: return AnalyticsAdType::Video;
    case AdTypes::REWARDED: break;
  }
  // Rewarded breaks out of the switch to here. CrossPromoEvent takes the empty result as a sign to
  // send no ad event.
  return std::nullopt;
}

std::string VT_GameAnalytics::SdkNameFor(AdTypes adType) {
  std::string name = Shared::ToString(adType);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold. A type name of "BANNER" gives "pelkoadbanner".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "pelkoad" + name;
}

void VT_GameAnalytics::CrossPromoEvent(AnalyticsAdAction action, AdTypes adType, const std::string& ApplicationName,
                                       const char* what) {
  // The SDK name is built from the original house-ad type, so icon and banner can still be told
  // apart after both were mapped to Banner. A type without a mapping, such as rewarded, sends
  // nothing, but the message below is logged all the same.
  if (const auto type = AdTypeFor(adType)) Service().NewAdEvent(action, *type, SdkNameFor(adType), ApplicationName);
  SharedUtils::ShowMessage_VT("GameAnalytics: PelkoAds [" + Shared::ToString(adType) + "] : " + what +
                              " -> Application Name : " + ApplicationName +
                              " Platform: " + Shared::ToString(SharedUtils::Platform.get()));
}

void VT_GameAnalytics::CrossPromoAdDisplayed(AdTypes adType, const std::string& ApplicationName) {
  CrossPromoEvent(AnalyticsAdAction::Show, adType, ApplicationName, "Displayed");
}

void VT_GameAnalytics::CrossPromoAdClicked(AdTypes adType, const std::string& ApplicationName) {
  CrossPromoEvent(AnalyticsAdAction::Clicked, adType, ApplicationName, "Clicked");
}

}  // namespace PelkoLabs::Vantor
