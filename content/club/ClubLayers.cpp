/*
 * Names the scene's physics layers and switches off contact between placement previews and the
 * floor, trigger volumes and other previews; it touches no other pair, so those keep whatever
 * setting they had before.
 */
#include "content/club/ClubLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace content::ClubLayers {

void Register() {
  engine::LayerMask::SetLayerName(kFloor, "Floor");
  engine::LayerMask::SetLayerName(kWall, "Wall");
  engine::LayerMask::SetLayerName(kPlayer, "Player");
  engine::LayerMask::SetLayerName(kTrigger, "ClubTrigger");
  engine::LayerMask::SetLayerName(kPreview, "Preview");
  engine::LayerMask::SetLayerName(kPlaceable, "Placeable");
  engine::Physics::IgnoreLayerCollision(kPreview, kFloor);
  engine::Physics::IgnoreLayerCollision(kPreview, kTrigger);
  engine::Physics::IgnoreLayerCollision(kPreview, kPreview);
}

}  // namespace content::ClubLayers
