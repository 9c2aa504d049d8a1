/*
 * Shows one maintenance option and, when pressed, asks ClubMaintenanceManager to repair with that
 * option's index.
 */
#include "club/hud/MaintenanceSelectButton.h"

#include "club/ClubWidgets.h"
#include "club/hud/ClubFormat.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void MaintenanceSelectButton::Init(int index, int price, std::shared_ptr<engine::Texture> texture) {
  // The HUD passes the option's position in maintenanceData, and OnClicked hands it to Repair
  // unchanged.
  myIndex = index;
  ClubWidgets::SetText(priceText.get(), ClubFormat::Price(price));
  if (image) image->texture = std::move(texture);
  ClubWidgets::Bind(GetComponent<engine::Button>(), ClubWidgets::Call(this, &MaintenanceSelectButton::OnClicked));
}

void MaintenanceSelectButton::OnClicked() {
  if (auto* maintenance = ClubMaintenanceManager::Instance()) maintenance->Repair(myIndex);
}
