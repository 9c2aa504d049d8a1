#pragma once
// Preview of a machine: stands on level ground, turned in 45-degree steps with the HUD's rotation
// buttons while it is shown.
#include "club/placement/DummyPlaceableBase.h"

class DummyMachine : public DummyPlaceableBase {
 public:
  float currentRotation = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  void UpdateDummyPlacement(engine::Vector3 hitPoint, engine::Vector3 hitNormal) override;
  bool CanBePlaced(engine::Vector3 hitNormal) override;

  void RotateClockwise();
  void RotateAntiClockwise();

  static constexpr float kRotationStep = 45.0f;
};
