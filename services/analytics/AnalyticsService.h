#pragma once
// The analytics service (GameAnalytics) as the mediation layer calls it: its platform settings
// (slots of platform, build and keys), initialisation, the mediation's impression-level revenue,
// progression events and ad events.
#include <string>

namespace services {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AnalyticsAdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AnalyticsAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

const char* ToString(ProgressionStatus status);
const char* ToString(AnalyticsAdAction action);
const char* ToString(AnalyticsAdType type);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // --- settings, written before Initialize ---
  virtual void ClearPlatforms() = 0;
  // Appends a platform slot ("Android", "iOS").
  virtual void AddPlatform(const std::string& platform) = 0;
  virtual void SetBuild(int slot, const std::string& build) = 0;
  virtual void SetGameKey(int slot, const std::string& gameKey) = 0;
  virtual void SetSecretKey(int slot, const std::string& secretKey) = 0;

  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void StartMediationImpressionRevenue() = 0;

  // progression02 empty: a one-level progression.
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                   const std::string& progression02 = {}) = 0;
  virtual void NewAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                          const std::string& placement) = 0;
};

}  // namespace services
