#pragma once
// Wear and paid maintenance of the club building. While the club is open the building loses one unit
// of life a second (the HUD's life bar empties, dirt fades in); at zero no customers come until the
// player pays for one of the maintenance options, whose timed repair gives the building that option's
// look and starts the wear anew. Wear is not saved; the chosen look is.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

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
  // The building's other surfaces that take the same look as `clubMesh` (its walls are several
  // renderers).
  std::vector<engine::Ref<engine::MeshRenderer>> additionalClubMeshes;
  std::vector<MaintenanceData> maintenanceData;
  std::vector<engine::Ref<engine::SpriteRenderer>> clubDirtSpriteRenderersArray;
  float dirtAlpha = 0.7f;
  int currentMaintenanceIndex = 0;
  int repairTime = 10;
  int lifeTime = 300;
  int timeCounter = 0;
  bool repairRequired = false;

  static ClubMaintenanceManager* Instance();

  void Start() override;

  bool RepairRequired() const { return repairRequired; }
  // True from paying for an option until the repaired building starts to wear again.
  bool IsRepairing() const { return repairing_; }
  // Starts the building's wear (the club is owned). A wear already running starts over.
  void StartDamage();
  // Click handler of the HUD's maintenance button.
  void OpenMaintenancePanel();
  // Pays for maintenance option `maintenanceIndex` and starts the repair.
  void Repair(int maintenanceIndex);

  // The look of option `currentMaintenanceIndex`, taken from the save record.
  void UpdateClubMaterial();
  void UpdateDirtSprites(float alpha);
  // Announces the building's condition (OnClubLifeChanged) for the HUD's life bar.
  void UpdateClubLifeBarUI(float value);

  static constexpr const char* kMaintenanceRequiredMessage = "Warning: Club maintenance required!";
  static constexpr const char* kRepairingMessage = "Info: Repairing Club, Please Wait...";
  static constexpr const char* kRepairedMessage = "Info: Club repaired";

 private:
  engine::Task Wear();
  engine::Task RepairClub();

  engine::Coroutine wearTask_;
  bool repairing_ = false;
};
