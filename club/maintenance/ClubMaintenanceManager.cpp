/*
 * Takes the building round a cycle of wear, paid repair and new wear, with each timed stage run as
 * a coroutine that ticks once a second. Wear counts timeCounter down and, at zero, sets
 * repairRequired and shows the HUD button that leads to the options. Repair takes the price and
 * starts RepairClub, which reuses timeCounter for its own countdown, applies the paid look and
 * calls StartDamage to close the loop. Both stages report through the life bar value and the dirt
 * alpha, so the bar empties with wear and fills with repair.
 */
#include "club/maintenance/ClubMaintenanceManager.h"

#include <algorithm>
#include <string>

#include "club/ClubEvents.h"
#include "club/ClubWidgets.h"
#include "club/building/GamingClub.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Generic::TBK_SaveSystem;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A scene without a GamingClub counts as closed, so the building does not age there.
bool ClubOpen() {
  auto* club = GamingClub::Instance();
  return club && club->opened;
}

}  // namespace

ClubMaintenanceManager* ClubMaintenanceManager::Instance() {
  return engine::SceneInstance<ClubMaintenanceManager>::Get();
}

void ClubMaintenanceManager::Start() {
  // The club may have started the wear already on its own first frame; the counter starts full either way.
  timeCounter = lifeTime;
  ClubEvents::Bind(ClubButton::ClubMaintenance, ClubWidgets::Call(this, &ClubMaintenanceManager::OpenMaintenancePanel));
  ClubEvents::Show(ClubButton::ClubMaintenance, false);
  UpdateClubMaterial();
  UpdateDirtSprites(0.0f);
}

void ClubMaintenanceManager::StartDamage() {
  // Two wears at once would age the building twice as fast.
  if (wearTask_) StopCoroutine(wearTask_);
  wearTask_ = StartCoroutine(Wear());
}

// With lifeTime 300 and dirtAlpha 0.7, 30 open seconds leave 270, so the bar shows 0.9 and the
// dirt alpha is 0.07. A lifeTime of zero or less skips the loop, and with it the division, and
// asks for maintenance at once.
engine::Task ClubMaintenanceManager::Wear() {
  timeCounter = lifeTime;
  while (timeCounter > 0) {
    co_await engine::WaitForSeconds{1.0f};
    // The loop keeps ticking while the club is closed but the counter holds, so closed time costs
    // no life.
    if (ClubOpen()) --timeCounter;
    const float left = static_cast<float>(timeCounter) / static_cast<float>(lifeTime);
    UpdateClubLifeBarUI(left);
    UpdateDirtSprites(dirtAlpha * Clamp01(1.0f - left));
  }
  // Dropping the finished handle keeps a later StartDamage from stopping a coroutine that has
  // already ended.
  wearTask_ = {};
  repairRequired = true;
  ClubEvents::Show(ClubButton::ClubMaintenance, true);
  ClubEvents::Notify(kMaintenanceRequiredMessage, 20.0f, engine::Color::red());
}

void ClubMaintenanceManager::OpenMaintenancePanel() { ClubEvents::Show(ClubPanel::MaintenanceSelect, true); }

void ClubMaintenanceManager::Repair(int maintenanceIndex) {
  // Tested before the index is cast to an unsigned type, where a negative value would become a
  // huge one.
  if (maintenanceIndex < 0 || maintenanceIndex >= static_cast<int>(maintenanceData.size())) {
    engine::Debug::LogWarning("ClubMaintenanceManager: no maintenance option " + std::to_string(maintenanceIndex));
    return;
  }
  // One repair at a time, and only for a worn building: a second press must not pay twice.
  if (!repairRequired || repairing_) return;
  currentMaintenanceIndex = maintenanceIndex;
  if (!SaveData::Instance) return;
  SaveData& save = *SaveData::Instance;
  const int price = maintenanceData[static_cast<std::size_t>(maintenanceIndex)].price;
  if (save.Coins < price) {
    ClubEvents::Show(ClubPanel::NotEnoughMoney, true);
    return;
  }
  // The chosen look is saved in the same write that takes its price: wear is never saved, so a game
  // that quits or a day that ends before the repair finishes comes back clean with the look paid for.
  save.ClubWallTextureIndex = maintenanceIndex;
  SaveData::RemoveCoins(price);
  ClubEvents::Show(ClubPanel::MaintenanceSelect, false);
  ClubEvents::Show(ClubButton::ClubMaintenance, false);
  StartCoroutine(RepairClub());
}

// Unlike wear, the repair advances whether or not the club is open. With repairTime 10, four
// seconds leave 6, so done is 0.4 and the dirt alpha falls from 0.7 to 0.42.
engine::Task ClubMaintenanceManager::RepairClub() {
  repairing_ = true;
  timeCounter = repairTime;
  ClubEvents::OnRepairStarted.get().Invoke(nullptr);
  ClubEvents::Notify(kRepairingMessage, static_cast<float>(repairTime), engine::Color::yellow());
  while (timeCounter > 0) {
    co_await engine::WaitForSeconds{1.0f};
    --timeCounter;
    const float done = 1.0f - static_cast<float>(timeCounter) / static_cast<float>(repairTime);
    UpdateClubLifeBarUI(done);
    UpdateDirtSprites(dirtAlpha * (1.0f - Clamp01(done)));
  }
  repairRequired = false;
  co_await engine::WaitForSeconds{1.0f};
  ClubEvents::Notify(kRepairedMessage, 5.0f, engine::Color::green());
  // UpdateClubMaterial reads the index back from the record, so the record must hold the paid
  // option before that call.
  if (SaveData::Instance) {
    SaveData::Instance->ClubWallTextureIndex = currentMaintenanceIndex;
    TBK_SaveSystem::SaveProgress();
  }
  UpdateClubMaterial();
  repairing_ = false;
  ClubEvents::OnRepairFinished.get().Invoke(nullptr);
  StartDamage();
}

// Without a save record the current index is used as it stands. An index outside the options, or
// an option without a material, leaves the surfaces as they are.
void ClubMaintenanceManager::UpdateClubMaterial() {
  if (SaveData::Instance) currentMaintenanceIndex = SaveData::Instance->ClubWallTextureIndex;
  if (currentMaintenanceIndex < 0 || currentMaintenanceIndex >= static_cast<int>(maintenanceData.size())) {
    if (!maintenanceData.empty())
      engine::Debug::LogWarning("ClubMaintenanceManager: saved look " + std::to_string(currentMaintenanceIndex) +
                                " names no maintenance option; the building keeps its look");
    return;
  }
  const auto& material = maintenanceData[static_cast<std::size_t>(currentMaintenanceIndex)].material;
  if (!material) return;
  if (clubMesh) clubMesh->SetMaterial(material);
  for (auto& mesh : additionalClubMeshes)
    if (mesh) mesh->SetMaterial(material);
}

void ClubMaintenanceManager::UpdateDirtSprites(float alpha) {
  for (auto& dirt : clubDirtSpriteRenderersArray)
    if (dirt) dirt->color.a = alpha;
}

void ClubMaintenanceManager::UpdateClubLifeBarUI(float value) { ClubEvents::OnClubLifeChanged.get().Invoke(value); }
