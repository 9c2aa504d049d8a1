#pragma once
// Wear and paid maintenance of the club building. This holds the options the HUD builds its panel
// from and the state the other managers ask about; the wear and repair tasks come with the
// maintenance rules (StartDamage and Repair are where they start).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class SpriteRenderer;
class Texture;
}  // namespace engine

class ClubMaintenanceManager : public engine::Component {
 public:
  struct MaintenanceData {
    std::shared_ptr<engine::Material> material;
    int price = 0;
    std::shared_ptr<engine::Texture> renderTexture;
  };

  engine::Ref<engine::MeshRenderer> clubMesh;
  std::vector<MaintenanceData> maintenanceData;
  std::vector<engine::Ref<engine::SpriteRenderer>> clubDirtSpriteRenderersArray;
  float dirtAlpha = 0.7f;
  int currentMaintenanceIndex = 0;
  int repairTime = 10;
  int lifeTime = 300;
  int timeCounter = 0;
  bool repairRequired = false;

  static ClubMaintenanceManager* Instance();

  bool RepairRequired() const { return repairRequired; }
  // Starts the building's wear (the club is owned).
  void StartDamage();
  // Pays for maintenance option `maintenanceIndex` and starts the repair.
  void Repair(int maintenanceIndex);
};
