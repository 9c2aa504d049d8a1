/*
 * Fills in one item button and turns a press into a choice: the button is recorded in
 * ItemSelectionUI, then ObjectPlacement receives its category and item indices.
 */
#include "club/hud/ItemSelectButton.h"

#include "club/ClubWidgets.h"
#include "club/hud/ClubFormat.h"
#include "club/hud/ItemSelectionUI.h"
#include "club/placement/ObjectPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ItemSelectButton::Init(int categoryIndex_, int index_, const std::string& name, int price, bool selected) {
  categoryIndex = categoryIndex_;
  index = index_;
  ClubWidgets::SetText(machineNameText.get(), name);
  ClubWidgets::SetText(machinePriceText.get(), ClubFormat::Price(price));
  // The bool overload only marks the button; the click handler would also call SelectObject while
  // the panel is being built.
  if (selected) OnSelected(true);
  ClubWidgets::Bind(GetComponent<engine::Button>(),
                    ClubWidgets::Call(this, static_cast<void (ItemSelectButton::*)()>(&ItemSelectButton::OnSelected)));
}

void ItemSelectButton::SetImageSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (image) image->sprite = std::move(sprite);
}

void ItemSelectButton::OnSelected() {
  OnSelected(true);
  if (auto* placement = ObjectPlacement::Instance()) placement->SelectObject(categoryIndex, index);
}

// The argument is not read; it only tells this overload apart from the click handler.
void ItemSelectButton::OnSelected(bool /*init*/) {
  if (auto* ui = ItemSelectionUI::Instance()) ui->selectedItemButton = this;
}

void ItemSelectButton::Unselect() { transform().SetLocalScale(engine::Vector3::one()); }
