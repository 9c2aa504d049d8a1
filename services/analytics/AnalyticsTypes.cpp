/*
 * Gives the analytics enums the text that ScriptedAnalyticsService puts in its recorded calls and
 * SimulatedAnalyticsService in its JSON lines, so a changed spelling changes both records.
 */
#include "services/analytics/AnalyticsService.h"

namespace services {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast; without a default
  // case, compilers can warn when a new enumerator is not handled.
  return "Undefined";
}

const char* ToString(AnalyticsAdAction action) {
  switch (action) {
    case AnalyticsAdAction::Clicked: return "Clicked";
    case AnalyticsAdAction::Show: return "Show";
    case AnalyticsAdAction::FailedShow: return "FailedShow";
    case AnalyticsAdAction::RewardReceived: return "RewardReceived";
  }
  return "Undefined";
}

const char* ToString(AnalyticsAdType type) {
  switch (type) {
    case AnalyticsAdType::Video: return "Video";
    case AnalyticsAdType::RewardedVideo: return "RewardedVideo";
    case AnalyticsAdType::Playable: return "Playable";
    case AnalyticsAdType::Interstitial: return "Interstitial";
    case AnalyticsAdType::OfferWall: return "OfferWall";
    case AnalyticsAdType::Banner: return "Banner";
  }
  return "Undefined";
}

}  // namespace services
