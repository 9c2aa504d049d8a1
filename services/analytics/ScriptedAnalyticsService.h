/*
 * Can take the place of the simulated service through AnalyticsServices::Install, keeping its
 * history in memory and writing no file. Beyond recording, its only state change is that
 * Initialize switches IsInitialized to true.
 */
#pragma once
// An analytics double for tests: records every call in order ("AddPlatform(Android)",
// "NewProgressionEvent(Complete,7)", "NewAdEvent(Show,OfferWall,pelkoadnativevideo,Tower Town)").
#include <string>
#include <vector>

#include "services/analytics/AnalyticsService.h"

namespace services {

class ScriptedAnalyticsService : public AnalyticsService {
 public:
  // Public, so a test can compare it or clear it between steps; clearing does not undo Initialize.
  std::vector<std::string> calls;

  void ClearPlatforms() override { calls.push_back("ClearPlatforms()"); }
  void AddPlatform(const std::string& platform) override { calls.push_back("AddPlatform(" + platform + ")"); }
  void SetBuild(int slot, const std::string& build) override;
  void SetGameKey(int slot, const std::string& gameKey) override;
  void SetSecretKey(int slot, const std::string& secretKey) override;
  void Initialize() override;
  // Not recorded, so callers may poll it without disturbing the expected sequence.
  bool IsInitialized() const override { return initialized_; }
  void StartMediationImpressionRevenue() override { calls.push_back("StartMediationImpressionRevenue()"); }
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02 = {}) override;
  void NewAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                  const std::string& placement) override;

  // The recorded calls that start with `prefix`, in order.
  std::vector<std::string> Matching(const std::string& prefix) const;

 private:
  // Set by Initialize and never reset; a fresh start needs a new object.
  bool initialized_ = false;
};

}  // namespace services
