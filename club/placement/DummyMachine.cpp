#include "club/placement/DummyMachine.h"

#include "club/hud/CustomGameplayUI.h"
#include "club/hud/HudWidgets.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PreviewPose.h"
#include "engine/core/Transform.h"

void DummyMachine::OnEnable() {
  if (auto* placement = ObjectPlacement::Instance()) placement->SetCanBePlaced(true);
  currentRotation = 0.0f;
  if (auto* ui = CustomGameplayUI::Instance()) {
    HudWidgets::Offer(ui->clockwiseRotationButton.get(), HudWidgets::Call(this, &DummyMachine::RotateClockwise));
    HudWidgets::Offer(ui->antiClockwiseRotationButton.get(),
                      HudWidgets::Call(this, &DummyMachine::RotateAntiClockwise));
  }
}

void DummyMachine::OnDisable() {
  if (auto* ui = CustomGameplayUI::Instance()) {
    HudWidgets::Withdraw(ui->clockwiseRotationButton.get());
    HudWidgets::Withdraw(ui->antiClockwiseRotationButton.get());
  }
}

void DummyMachine::UpdateDummyPlacement(engine::Vector3 hitPoint, engine::Vector3 hitNormal) {
  transform().SetPositionAndRotation(PreviewPose::Position(hitPoint, hitNormal, offsetFromHitPoint),
                                     PreviewPose::MachineRotation(currentRotation));
}

bool DummyMachine::CanBePlaced(engine::Vector3 hitNormal) { return PreviewPose::MachineSurfaceAccepts(hitNormal); }

// The angle is not wrapped: three clockwise steps read -135.
void DummyMachine::RotateClockwise() { currentRotation -= kRotationStep; }
void DummyMachine::RotateAntiClockwise() { currentRotation += kRotationStep; }
