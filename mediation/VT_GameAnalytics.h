#pragma once
// Reports scene and level progress and house-ad displays and taps to the analytics service.
#include <optional>
#include <string>

#include "mediation/VT_AnalyticsAdapter.h"
#include "services/analytics/AnalyticsService.h"

namespace engine {
struct Prefab;
}

namespace PelkoLabs::Vantor {

class VT_GameAnalytics : public VT_AnalyticsAdapter {
 public:
  static constexpr const char* kTemplatePath = "GameAnalytics/GameAnalytics";

  const engine::Prefab* GAPrefab = nullptr;

  void InitializeAnalytics() override;
  void StartILRD();
  void SceneLoadEvent(const std::string& LevelName) override;
  void SceneLoadEvent(const std::string& LevelName, const std::string& LevelIndex) override;
  void LevelStartEvent(const std::string& LevelIndex) override;
  void LevelFailedEvent(const std::string& LevelIndex) override;
  void LevelWinEvent(const std::string& LevelIndex) override;
  void CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName) override;
  void CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName) override;

  // The service's ad type for a house-ad type; none for rewarded and unknown values.
  static std::optional<services::AnalyticsAdType> AdTypeFor(Shared::AdTypes adType);
  // "pelkoad" + the type's name in lower case.
  static std::string SdkNameFor(Shared::AdTypes adType);

 private:
  void CrossPromoEvent(services::AnalyticsAdAction action, Shared::AdTypes adType, const std::string& ApplicationName,
                       const char* what);
};

}  // namespace PelkoLabs::Vantor
