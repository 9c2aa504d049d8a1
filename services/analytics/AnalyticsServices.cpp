/*
 * Forwards the static accessors to one file-local slot, so all callers share the same analytics
 * service until Install or Reset changes it.
 */
#include "services/analytics/AnalyticsServices.h"

#include "services/ServiceSlot.h"
#include "services/analytics/SimulatedAnalyticsService.h"

namespace services {
namespace {

const ServiceSlot<AnalyticsService, SimulatedAnalyticsService> slot;

}  // namespace

AnalyticsService& AnalyticsServices::Analytics() { return slot.Get(); }
void AnalyticsServices::Install(std::shared_ptr<AnalyticsService> analytics) { slot.Install(std::move(analytics)); }
void AnalyticsServices::Reset() { slot.Reset(); }

}  // namespace services
