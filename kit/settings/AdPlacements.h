#pragma once
// The kit's ad placements: the asset's form and the product server's form.
#include <string>

#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::Tobok::Settings {

struct AdPlacements {
  bool Use = false;
  Shared::PlacementNames PlacementName{};
  Shared::PlacementTypes PlacementType{};

  AdPlacements() = default;
  AdPlacements(bool use, Shared::PlacementNames placementName, Shared::PlacementTypes placementType)
      : Use(use), PlacementName(placementName), PlacementType(placementType) {}

  template <class V>
  void Fields(V& v) {
    v("Use", Use);
    v("PlacementName", PlacementName);
    v("PlacementType", PlacementType);
  }

  bool operator==(const AdPlacements&) const = default;
};

// As the server sends it: value names as text, Use non-zero for on.
struct AdPlacementsServer {
  std::string Placement;
  std::string PlacementType;
  int Use = 0;

  template <class V>
  void Fields(V& v) {
    v("Placement", Placement);
    v("PlacementType", PlacementType);
    v("Use", Use);
  }
};

}  // namespace PelkoLabs::Tobok::Settings
