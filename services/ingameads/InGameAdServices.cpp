/*
 * Forwards the static accessors to one file-local slot; Current may return null, which lets
 * InGameAdPlacement::OnDestroy skip its report instead of creating a service.
 */
#include "services/ingameads/InGameAdServices.h"

#include "services/ServiceSlot.h"
#include "services/ingameads/SimulatedInGameAdService.h"

namespace services {
namespace {

const ServiceSlot<InGameAdService, SimulatedInGameAdService> slot;

}  // namespace

InGameAdService& InGameAdServices::Service() { return slot.Get(); }
InGameAdService* InGameAdServices::Current() { return slot.Current(); }
void InGameAdServices::Install(std::shared_ptr<InGameAdService> service) { slot.Install(std::move(service)); }
void InGameAdServices::Reset() { slot.Reset(); }

}  // namespace services
