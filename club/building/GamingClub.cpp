#include "club/building/GamingClub.h"

#include "club/ClubEvents.h"

#include "club/building/DoorBase.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/hud/HudWidgets.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/placement/ObjectPlacement.h"
#include "club/shift/ShiftManager.h"
#include "engine/core/Singleton.h"
#include "engine/math/Color.h"
#include "engine/ui/InputField.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"

using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Generic::SaveData;

GamingClub* GamingClub::Instance() { return engine::SceneInstance<GamingClub>::Get(); }

void GamingClub::Start() {
  if (auto* ui = CustomGameplayUI::Instance()) {
    HudWidgets::Bind(ui->saveClubNameButton.get(), HudWidgets::Call(this, &GamingClub::FinalizePurchase));
    HudWidgets::Bind(ui->purchaseClubButton.get(), HudWidgets::Call(this, &GamingClub::StartPurchaseProcess));
    HudWidgets::Bind(ui->clubOpenCloseButton.get(), HudWidgets::Call(this, &GamingClub::ToggleOpenClose));
  }
  playerInside = false;
  InitClub();
}

void GamingClub::InitClub() {
  auto* ui = CustomGameplayUI::Instance();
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
  if (SaveData::Instance) HudWidgets::SetText(clubNameText.get(), SaveData::Instance->ClubName);
  if (ui) {
    HudWidgets::SetVisible(ui->clubNameInputPanel.get(), false);
    HudWidgets::SetVisible(ui->purchaseClubButton.get(), false);
    HudWidgets::SetVisible(ui->clubOpenCloseButton.get(), false);
  }
}

void GamingClub::StartPurchaseProcess() {
  if (auto* ui = CustomGameplayUI::Instance()) HudWidgets::SetVisible(ui->clubNameInputPanel.get(), true);
}

void GamingClub::FinalizePurchase() {
  auto* ui = CustomGameplayUI::Instance();
  if (!SaveData::Instance || !ui) return;
  SaveData& save = *SaveData::Instance;
  // Like every other purchase, the club is refused when the coins do not cover it.
  if (save.Coins < clubPrice) {
    HudWidgets::SetVisible(ui->notEnoughMoneyPanel.get(), true);
    return;
  }
  // Any text, the empty one included, is the club's name.
  save.ClubName = ui->clubNameInputField ? ui->clubNameInputField->text() : std::string();
  save.OwnedClub = true;
  SaveData::RemoveCoins(clubPrice);  // saves the club with its price
  InitClub();
  // Nobody can be inside a club that was not owned, so this opens the new club at once.
  ToggleOpenClose();
}

void GamingClub::ToggleOpenClose() {
  if (CheckCustomersInside()) {
    ShowCustomersInsideMessage();
    return;
  }
  opened = !opened;
  SetOpenState();
}

void GamingClub::SetOpenState() {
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
  if (shift && shift->ShiftHasEnded() && !opened) GameManager::Instance().ObjectiveComplete();
}

bool GamingClub::CheckCustomersInside() const {
  auto* customers = CustomerSpawnManager::Instance();
  return customers && !customers->customersInsideClubList.empty();
}

void GamingClub::SetPlayerInsideState(bool inside) {
  playerInside = inside;
  if (!inside)
    if (auto* placement = ObjectPlacement::Instance()) placement->ExitObjectPlacement();
  if (auto* ui = CustomGameplayUI::Instance()) HudWidgets::SetVisible(ui->objectPlacementModeButton.get(), inside);
}

void GamingClub::ShowCustomersInsideMessage() {
  ClubEvents::Notify(kCustomersInsideMessage, 5.0f, engine::Color::yellow());
}
