#pragma once
// What every analytics adapter on the facade's object offers: eight event operations, each doing
// nothing unless an adapter reports to a real service. Level indices arrive as text.
#include <string>

#include "engine/core/Component.h"
#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::Vantor {

class VT_AnalyticsAdapter : public engine::Component {
 public:
  virtual void InitializeAnalytics() {}
  virtual void SceneLoadEvent(const std::string& /*LevelName*/) {}
  virtual void SceneLoadEvent(const std::string& /*LevelName*/, const std::string& /*LevelIndex*/) {}
  virtual void LevelStartEvent(const std::string& /*LevelIndex*/) {}
  virtual void LevelFailedEvent(const std::string& /*LevelIndex*/) {}
  virtual void LevelWinEvent(const std::string& /*LevelIndex*/) {}
  virtual void CrossPromoAdDisplayed(Shared::AdTypes /*adType*/, const std::string& /*ApplicationName*/) {}
  virtual void CrossPromoAdClicked(Shared::AdTypes /*adType*/, const std::string& /*ApplicationName*/) {}
};

// ironSource's own analytics: only says it is set up. Never attached by the start-up.
class VT_IronSourceAnalytics : public VT_AnalyticsAdapter {
 public:
  void InitializeAnalytics() override;
};

// Firebase, Facebook and Tenjin: kept for builds that report there; they do nothing here and the
// start-up never attaches them.
class VT_Firebase : public engine::Component {
 public:
  bool isInitialized = false;
  virtual void SceneLoadEvent(const std::string& /*LevelName*/) {}
  virtual void SceneLoadEvent(const std::string& /*LevelName*/, const std::string& /*LevelIndex*/) {}
  virtual void LevelStartEvent(const std::string& /*LevelIndex*/) {}
  virtual void LevelWinEvent(const std::string& /*LevelIndex*/) {}
  virtual void LevelFailedEvent(const std::string& /*LevelIndex*/) {}
};
class VT_Facebook : public engine::Component {};
class VT_TenjinAttribution : public engine::Component {};

}  // namespace PelkoLabs::Vantor
