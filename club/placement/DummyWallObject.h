#pragma once
// Preview of a wall object: hangs on a vertical surface, facing out of it.
#include "club/placement/DummyPlaceableBase.h"

class DummyWallObject : public DummyPlaceableBase {
 public:
  void OnEnable() override;

  void UpdateDummyPlacement(engine::Vector3 hitPoint, engine::Vector3 hitNormal) override;
  bool CanBePlaced(engine::Vector3 hitNormal) override;
};
