#include "services/ingameads/InGameAdPlacement.h"

#include "services/ingameads/InGameAdServices.h"

namespace services {

void InGameAdPlacement::Start() {
  added_ = true;
  InGameAdServices::Service().PlacementAdded(*this);
}

void InGameAdPlacement::OnDestroy() {
  // Only a placement that reported itself takes itself back, so no service is made while a world ends.
  if (added_) {
    if (InGameAdService* service = InGameAdServices::Current()) service->PlacementRemoved(*this);
  }
}

void InGameAdPlacement::Interaction(engine::Vector2 point) {
  if (!clickInteraction) return;
  ++interactions;
  InGameAdServices::Service().PlacementInteraction(*this, point);
}

}  // namespace services
