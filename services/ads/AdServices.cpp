/*
 * Hands out the mediation and AdMob services kept in the current context. The service getters
 * first run EnsureServices, which fills the context with a simulated pair when the pair is
 * incomplete; Install puts other services there and Reset empties it. Only the settings sit
 * outside the context, so they outlast a Reset.
 */
#include "services/ads/AdServices.h"

#include "engine/core/Context.h"

#include "services/ads/SimulatedAdMobService.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedMediationService.h"

namespace services {
namespace {

// What the command line chose, for every world of the process.
SimulatedAdSettings& Configured() {
  static SimulatedAdSettings settings;
  return settings;
}

struct Held {
  Held() = default;
  Held(const Held&) = default;  // only the empty starting value is ever copied
  ~Held() { ShutDownNetwork(); }
  void ShutDownNetwork() {
    if (network) network->Shutdown();
    // Cleared so that a second call, such as the destructor's after a Reset, finds nothing to shut
    // down.
    network.reset();
  }
  std::shared_ptr<SimulatedAdNetwork> network;
  std::shared_ptr<MediationService> mediation;
  std::shared_ptr<AdMobService> admob;
};

// Held by the current context: each test world starts with none.
engine::ContextValue<Held> held;

Held& State() { return held.get(); }

void EnsureServices() {
  Held& h = State();
  // Both or neither: if one service is null, the next use replaces both, so the simulated pair
  // shares one network.
  if (h.mediation && h.admob) return;
  h.network = std::make_shared<SimulatedAdNetwork>(Configured());
  h.mediation = std::make_shared<SimulatedMediationService>(h.network);
  h.admob = std::make_shared<SimulatedAdMobService>(h.network);
}

}  // namespace

MediationService& AdServices::Mediation() {
  EnsureServices();
  return *State().mediation;
}

AdMobService& AdServices::AdMob() {
  EnsureServices();
  return *State().admob;
}

std::shared_ptr<MediationService> AdServices::SharedMediation() {
  EnsureServices();
  return State().mediation;
}

std::shared_ptr<AdMobService> AdServices::SharedAdMob() {
  EnsureServices();
  return State().admob;
}

// Makes nothing, so it is also null until a service is first used.
SimulatedAdNetwork* AdServices::Simulation() { return State().network.get(); }

void AdServices::ConfigureSimulation(const SimulatedAdSettings& settings) { Configured() = settings; }

void AdServices::Install(std::shared_ptr<MediationService> mediation, std::shared_ptr<AdMobService> admob) {
  Held& h = State();
  h.ShutDownNetwork();
  h.mediation = std::move(mediation);
  h.admob = std::move(admob);
}

void AdServices::Reset() {
  Held& h = State();
  h.mediation.reset();
  h.admob.reset();
  h.ShutDownNetwork();
}

}  // namespace services
