#include "club/machines/Machine.h"

#include "club/hud/CustomGameplayUI.h"
#include "club/hud/HudWidgets.h"
#include "club/placement/PlaceableManager.h"

void Machine::SetRemoveButtonState(bool state) {
  auto* ui = CustomGameplayUI::Instance();
  if (!ui) return;
  // The offer replaces any earlier one: with the player at two neighbouring machines, one press
  // removes the machine reached last, never both.
  HudWidgets::Withdraw(ui->removeObjectButton.get());
  if (state) HudWidgets::Offer(ui->removeObjectButton.get(), HudWidgets::Call(this, &Machine::Remove));
}

void Machine::Remove() {
  OnMachineRemoved.Invoke();
  // No repair is offered for a machine that is going away.
  if (auto* ui = CustomGameplayUI::Instance()) HudWidgets::Withdraw(ui->repairObjectButton.get());
  if (auto* manager = PlaceableManager::Instance()) manager->RemoveObject(this);
}
