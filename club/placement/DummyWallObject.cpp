/*
 * Poses a wall preview from the hit point and normal alone, so it keeps no angle and offers no
 * rotation buttons; enabling it clears an overlap refusal left in ObjectPlacement by the previous
 * preview.
 */
#include "club/placement/DummyWallObject.h"

#include "club/placement/ObjectPlacement.h"
#include "club/placement/PreviewPose.h"
#include "engine/core/Transform.h"

void DummyWallObject::OnEnable() {
  if (auto* placement = ObjectPlacement::Instance()) placement->SetCanBePlaced(true);
}

void DummyWallObject::UpdateDummyPlacement(engine::Vector3 hitPoint, engine::Vector3 hitNormal) {
  transform().SetPositionAndRotation(PreviewPose::Position(hitPoint, hitNormal, offsetFromHitPoint),
                                     PreviewPose::WallRotation(hitNormal));
}

bool DummyWallObject::CanBePlaced(engine::Vector3 hitNormal) { return PreviewPose::WallSurfaceAccepts(hitNormal); }
