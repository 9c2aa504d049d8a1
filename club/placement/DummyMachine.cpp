/*
 * Poses a machine preview from the ray hit and an angle that lasts only while the preview is
 * enabled. Enabling offers the two rotation buttons and disabling withdraws them; a press changes
 * only currentRotation, and the preview turns at the next UpdateDummyPlacement.
 */
#include "club/placement/DummyMachine.h"

#include "club/ClubEvents.h"
#include "club/ClubWidgets.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PreviewPose.h"
#include "engine/core/Transform.h"

void DummyMachine::OnEnable() {
  // The flag lives in ObjectPlacement and outlasts a preview, so a refusal left by the previous
  // one is cleared here.
  if (auto* placement = ObjectPlacement::Instance()) placement->SetCanBePlaced(true);
  currentRotation = 0.0f;
  ClubEvents::Offer(ClubButton::ClockwiseRotation, ClubWidgets::Call(this, &DummyMachine::RotateClockwise));
  ClubEvents::Offer(ClubButton::AntiClockwiseRotation, ClubWidgets::Call(this, &DummyMachine::RotateAntiClockwise));
}

void DummyMachine::OnDisable() {
  ClubEvents::Withdraw(ClubButton::ClockwiseRotation);
  ClubEvents::Withdraw(ClubButton::AntiClockwiseRotation);
}

void DummyMachine::UpdateDummyPlacement(engine::Vector3 hitPoint, engine::Vector3 hitNormal) {
  transform().SetPositionAndRotation(PreviewPose::Position(hitPoint, hitNormal, offsetFromHitPoint),
                                     PreviewPose::MachineRotation(currentRotation));
}

bool DummyMachine::CanBePlaced(engine::Vector3 hitNormal) { return PreviewPose::MachineSurfaceAccepts(hitNormal); }

// The angle is not wrapped: three clockwise steps read -135.
void DummyMachine::RotateClockwise() { currentRotation -= kRotationStep; }
void DummyMachine::RotateAntiClockwise() { currentRotation += kRotationStep; }
