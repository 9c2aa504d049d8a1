#pragma once
// The in-game advertising service (Gadsme) as the mediation layer calls it: its privacy switches,
// the camera its placements are seen through, its own interaction handling, initialisation and
// audio ads. Placements are components of the service on scene objects; they report themselves.
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace services {

class InGameAdPlacement;

class InGameAdService {
 public:
  virtual ~InGameAdService() = default;

  virtual void SetCOPPA(bool enabled) = 0;
  virtual void SetAllowConsentDialog(bool allowed) = 0;
  virtual void SetMainCamera(engine::Camera* camera) = 0;
  virtual void SetInteractionsEnabled(bool enabled) = 0;
  virtual void Init() = 0;
  virtual void StartAudioAd() = 0;

  // From the placements.
  virtual void PlacementAdded(InGameAdPlacement& placement) = 0;
  virtual void PlacementRemoved(InGameAdPlacement& placement) = 0;
  virtual void PlacementInteraction(InGameAdPlacement& placement, engine::Vector2 point) = 0;
};

}  // namespace services
