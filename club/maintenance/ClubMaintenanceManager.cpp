#include "club/maintenance/ClubMaintenanceManager.h"

#include "engine/core/Singleton.h"

ClubMaintenanceManager* ClubMaintenanceManager::Instance() {
  return engine::SceneInstance<ClubMaintenanceManager>::Get();
}

// The building does not wear yet: wear and repair arrive with the maintenance rules.
void ClubMaintenanceManager::StartDamage() {}
void ClubMaintenanceManager::Repair(int /*maintenanceIndex*/) {}
