/*
 * Keeps the club's ownership and open state and turns HUD actions into changes of the save record,
 * the door and the triggers. A purchase goes from the name panel to FinalizePurchase, which
 * updates the save, runs InitClub again and then opens the club through ToggleOpenClose.
 * ToggleOpenClose flips the state and SetOpenState carries it to the door. Both refuse while
 * customers are inside.
 */
#include "club/building/GamingClub.h"

#include "club/ClubEvents.h"
#include "club/ClubWidgets.h"
#include "club/building/DoorBase.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/placement/ObjectPlacement.h"
#include "club/shift/ShiftManager.h"
#include "engine/core/Singleton.h"
#include "engine/math/Color.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"

using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Generic::SaveData;

GamingClub* GamingClub::Instance() { return engine::SceneInstance<GamingClub>::Get(); }

void GamingClub::Start() {
  // The callback holds the club weakly, so a name entered after the club is destroyed is dropped.
  engine::Ref<GamingClub> self(this);
  ClubEvents::OnClubNameEntryBound.get().Invoke([self](const std::string& name) {
    if (self) self->FinalizePurchase(name);
  });
  ClubEvents::Bind(ClubButton::PurchaseClub, ClubWidgets::Call(this, &GamingClub::StartPurchaseProcess));
  ClubEvents::Bind(ClubButton::ClubOpenClose, ClubWidgets::Call(this, &GamingClub::ToggleOpenClose));
  playerInside = false;
  InitClub();
}

// Runs at start and again after a purchase, so it has to set up everything that depends on
// ownership, whichever state came before.
void GamingClub::InitClub() {
  // With no save record the club counts as not owned.
  owned = SaveData::Instance && SaveData::Instance->OwnedClub;
  if (owned) {
    if (clubPurchaseTrigger) engine::Destroy(clubPurchaseTrigger.get());
    ClubEvents::Notify(kGetInsideMessage, 5.0f, engine::Color::white());
    if (auto* maintenance = ClubMaintenanceManager::Instance()) maintenance->StartDamage();
  } else {
    ClubEvents::Notify(kPurchaseClubMessage, 10.0f, engine::Color::white());
  }
  if (clubOpenCloseTrigger) clubOpenCloseTrigger->SetActive(owned);
  // The door stays where the scene put it, which is its closed position.
  opened = false;
  if (SaveData::Instance) ClubWidgets::SetText(clubNameText.get(), SaveData::Instance->ClubName);
  ClubEvents::Show(ClubPanel::ClubNameInput, false);
  ClubEvents::Show(ClubButton::PurchaseClub, false);
  ClubEvents::Show(ClubButton::ClubOpenClose, false);
}

void GamingClub::StartPurchaseProcess() { ClubEvents::Show(ClubPanel::ClubNameInput, true); }

void GamingClub::FinalizePurchase(const std::string& clubName) {
  if (!SaveData::Instance) return;
  SaveData& save = *SaveData::Instance;
  // Like every other purchase, the club is refused when the coins do not cover it.
  if (save.Coins < clubPrice) {
    // At the default price of 1000, a player with 999 coins ends here, while exactly 1000 is
    // enough.
    ClubEvents::Show(ClubPanel::NotEnoughMoney, true);
    return;
  }
  // The name and the ownership are written before RemoveCoins, because its save would otherwise
  // miss them.
  save.ClubName = clubName;
  save.OwnedClub = true;
  SaveData::RemoveCoins(clubPrice);  // saves the club with its price
  InitClub();
  // Nobody can be inside a club that was not owned, so this opens the new club at once.
  ToggleOpenClose();
}

void GamingClub::ToggleOpenClose() {
  // Checked before the flip, so a refused press leaves opened in step with the door.
  if (CheckCustomersInside()) {
    ShowCustomersInsideMessage();
    return;
  }
  opened = !opened;
  SetOpenState();
}

void GamingClub::SetOpenState() {
  // Coming from ToggleOpenClose this check has just passed; it matters to callers that reach this
  // method directly.
  if (CheckCustomersInside()) {
    ShowCustomersInsideMessage();
    return;
  }
  if (door) {
    if (opened)
      door->Open();
    else
      door->Close();
  }
  auto* shift = ShiftManager::Instance();
  // Reached only with nobody inside. Closing completes the objective once the shift has ended;
  // opening, or closing during the shift, does not.
  if (shift && shift->ShiftHasEnded() && !opened) GameManager::Instance().ObjectiveComplete();
}

// A customer is listed from reaching its machine until it starts to leave. Those still walking in
// do not block closing; they turn back once opened is false. Without a spawn manager the club
// counts as empty.
bool GamingClub::CheckCustomersInside() const {
  auto* customers = CustomerSpawnManager::Instance();
  return customers && !customers->customersInsideClubList.empty();
}

void GamingClub::SetPlayerInsideState(bool inside) {
  playerInside = inside;
  if (!inside)
    if (auto* placement = ObjectPlacement::Instance()) placement->ExitObjectPlacement();
  ClubEvents::Show(ClubButton::ObjectPlacementMode, inside);
}

void GamingClub::ShowCustomersInsideMessage() {
  ClubEvents::Notify(kCustomersInsideMessage, 5.0f, engine::Color::yellow());
}
