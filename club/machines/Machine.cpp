#include "club/machines/Machine.h"

#include "club/ClubEvents.h"
#include "club/ClubWidgets.h"
#include "club/building/GamingClub.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/placement/PlaceableManager.h"
#include "club/shift/ShiftManager.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"

using PelkoLabs::Tobok::Generic::PlaceableObjectData;
using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Generic::TBK_SaveSystem;

void Machine::Start() {
  occupied = false;
  ClubWidgets::SetVisible(machineActionsTrigger.get(), true);
  SetDisplayState(false);
  InvokeRepeating([this] { CheckSpawnCustomer(); }, kCustomerCheckInterval, kCustomerCheckInterval);
  if (haveController) SetControllerBeingUsedState(false);
  ClubWidgets::SetVisible(repairWarningUIObj.get(), false);
  ClubWidgets::SetVisible(repairingUIObj.get(), false);
  if (remainingLife <= 0) BecomeDamaged();
}

void Machine::CheckSpawnCustomer() {
  if (damaged || occupied) return;
  auto* club = GamingClub::Instance();
  if (!club || !club->opened) return;
  auto* shift = ShiftManager::Instance();
  if (shift && shift->ShiftHasEnded()) return;
  auto* maintenance = ClubMaintenanceManager::Instance();
  if (maintenance && maintenance->RepairRequired()) return;
  // The customer marks the machine occupied on its own first frame, five seconds before the next check.
  if (auto* spawner = CustomerSpawnManager::Instance()) {
    EnsureUsePoints();
    spawner->SpawnCustomer(this);
  }
}

void Machine::SetDisplayState(bool state) {
  if (state) {
    if (displaying) return;
    EnsurePlayParts();
    if (!displayObjArray.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(displayObjArray.size()));
      ClubWidgets::SetVisible(displayObjArray[static_cast<std::size_t>(pick)].get(), true);
    }
  } else {
    for (auto& screen : displayObjArray) ClubWidgets::SetVisible(screen.get(), false);
  }
  displaying = state;
  if (haveController) SetControllerBeingUsedState(state);
}

void Machine::UpdateUsage() {
  if (damaged) return;
  --remainingLife;
  if (remainingLife <= 0) BecomeDamaged();
  SaveRemainingLife();
}

void Machine::BecomeDamaged() {
  damaged = true;
  StartCoroutine(DamageMessage());
  EnsureRepairSigns();
  ClubWidgets::SetVisible(repairWarningUIObj.get(), true);
}

void Machine::EnsureRepairSigns() {
  if (!buildRepairSigns) return;
  const auto build = std::move(buildRepairSigns);
  buildRepairSigns = nullptr;
  build(*this);
}

void Machine::EnsurePlayParts() {
  if (!buildPlayParts) return;
  const auto build = std::move(buildPlayParts);
  buildPlayParts = nullptr;
  build(*this);
}

void Machine::EnsureUsePoints() {
  if (!buildUsePoints) return;
  const auto build = std::move(buildUsePoints);
  buildUsePoints = nullptr;
  build(*this);
}

PlaceableObjectData* Machine::SavedEntry() const {
  if (!SaveData::Instance) return nullptr;
  for (auto& entry : SaveData::Instance->PlaceablesList)
    if (entry.id == id) return &entry;
  return nullptr;
}

void Machine::SaveRemainingLife() {
  // A machine without an entry keeps its wear in memory only.
  PlaceableObjectData* entry = SavedEntry();
  if (!entry) return;
  entry->remainingLife = remainingLife;
  TBK_SaveSystem::SaveProgress();
}

engine::Task Machine::DamageMessage() {
  co_await engine::WaitForSeconds{kDamageMessageDelay};
  ClubEvents::Notify(kDamagedMessage, 5.0f, engine::Color::red());
}

void Machine::SetRemoveButtonState(bool state) {
  // The offer replaces any earlier one: with the player at two neighbouring machines, one press
  // removes the machine reached last, never both.
  ClubEvents::Withdraw(ClubButton::RemoveObject);
  if (state) ClubEvents::Offer(ClubButton::RemoveObject, ClubWidgets::Call(this, &Machine::Remove));
}

void Machine::SetRepairButtonState(bool enable) {
  ClubEvents::Withdraw(ClubButton::RepairObject);
  if (enable && damaged && !repairing)
    ClubEvents::Offer(ClubButton::RepairObject, ClubWidgets::Call(this, &Machine::Repair));
}

void Machine::SetPlayerAtMachine(bool atMachine) {
  playerAtMachine_ = atMachine;
  SetRemoveButtonState(atMachine);
  SetRepairButtonState(atMachine);
}

void Machine::Remove() {
  OnMachineRemoved.Invoke();
  SetRepairButtonState(false);
  if (auto* manager = PlaceableManager::Instance()) manager->RemoveObject(this);
}

void Machine::Repair() {
  if (!damaged || repairing) return;
  if (!SaveData::Instance) return;
  if (SaveData::Instance->Coins < repairCost) {
    ClubEvents::Show(ClubPanel::NotEnoughMoney, true);
    return;
  }
  StartCoroutine(RepairMachine());
}

engine::Task Machine::RepairMachine() {
  repairing = true;
  ClubEvents::OnRepairStarted.get().Invoke(this);
  EnsureRepairSigns();
  ClubWidgets::SetVisible(repairWarningUIObj.get(), false);
  ClubWidgets::SetVisible(repairingUIObj.get(), true);
  // The repair is saved as done in the same write that takes its price, so a game that quits or a day
  // that ends before it finishes never keeps the coins without the repair.
  if (PlaceableObjectData* entry = SavedEntry()) entry->remainingLife = life;
  SaveData::RemoveCoins(repairCost);
  SetRepairButtonState(false);
  co_await engine::WaitForSeconds{static_cast<float>(repairDuration)};
  remainingLife = life;
  damaged = false;
  repairing = false;
  ClubWidgets::SetVisible(repairingUIObj.get(), false);
  SaveRemainingLife();
  ClubEvents::OnRepairFinished.get().Invoke(this);
}

void Machine::SetOccupiedState(bool state) {
  occupied = state;
  if (!state) ClubWidgets::SetVisible(machineActionsTrigger.get(), true);
}

void Machine::SetCustomerReachedMachine() {
  ClubWidgets::SetVisible(machineActionsTrigger.get(), false);
  // A trigger that goes inactive tells only the player's side that the contact ended, so a player
  // standing here would keep the offers of a machine that may no longer be removed.
  if (playerAtMachine_) SetPlayerAtMachine(false);
}

void Machine::SetControllerBeingUsedState(bool state) {
  if (!haveController) return;
  if (state) EnsurePlayParts();  // hidden ones need not be made
  ClubWidgets::SetVisible(controllerInHandObj.get(), state);
  if (controllerResting_ != !state && showRestingController) showRestingController(*this, !state);
  controllerResting_ = !state;
}
