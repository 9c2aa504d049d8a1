#include "services/analytics/AnalyticsServices.h"

#include "engine/core/Context.h"
#include "services/analytics/SimulatedAnalyticsService.h"

namespace services {
namespace {

// Held by the current context: each test world starts with none.
engine::ContextValue<std::shared_ptr<AnalyticsService>> held;

}  // namespace

AnalyticsService& AnalyticsServices::Analytics() {
  std::shared_ptr<AnalyticsService>& service = held;
  if (!service) service = std::make_shared<SimulatedAnalyticsService>();
  return *service;
}

void AnalyticsServices::Install(std::shared_ptr<AnalyticsService> analytics) { held.get() = std::move(analytics); }

void AnalyticsServices::Reset() { held.get().reset(); }

}  // namespace services
