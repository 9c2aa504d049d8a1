#pragma once
// The ad services of the run. The game runs on the simulated ones (made on first use, with the
// simulation settings given before); tests install scripted doubles.
#include <memory>

#include "services/ads/AdMobService.h"
#include "services/ads/MediationService.h"
#include "services/ads/SimulatedAdSettings.h"

namespace services {

class SimulatedAdNetwork;

class AdServices {
 public:
  static MediationService& Mediation();
  static AdMobService& AdMob();
  // The same, for holders that must keep the service alive as long as they are subscribed to it.
  static std::shared_ptr<MediationService> SharedMediation();
  static std::shared_ptr<AdMobService> SharedAdMob();
  // The simulated network behind the services; null when doubles are installed.
  static SimulatedAdNetwork* Simulation();

  // Settings of the simulated services made from now on.
  static void ConfigureSimulation(const SimulatedAdSettings& settings);
  static void Install(std::shared_ptr<MediationService> mediation, std::shared_ptr<AdMobService> admob);
  // Drops the services; the next use makes simulated ones again.
  static void Reset();
};

}  // namespace services
