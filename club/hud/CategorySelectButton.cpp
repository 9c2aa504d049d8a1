/*
 * Keeps the chosen category tab enlarged and switches the item panel to its category, through the
 * state held in ItemSelectionUI.
 */
#include "club/hud/CategorySelectButton.h"

#include "club/ClubWidgets.h"
#include "club/hud/ItemSelectionUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void CategorySelectButton::Init(int index_, const std::string& name, bool selected) {
  index = index_;
  ClubWidgets::SetText(nameText.get(), name);
  if (selected) OnSelected();
  ClubWidgets::Bind(GetComponent<engine::Button>(), ClubWidgets::Call(this, &CategorySelectButton::OnSelected));
}

void CategorySelectButton::OnSelected() {
  auto* ui = ItemSelectionUI::Instance();
  if (!ui) return;
  // The old tab shrinks first, so selecting the same tab again still leaves it enlarged.
  if (ui->selectedCategoryButton) ui->selectedCategoryButton->transform().SetLocalScale(engine::Vector3::one());
  ui->selectedCategoryButton = this;
  transform().SetLocalScale(engine::Vector3::one() * selectedScale);
  ui->EnableSelectedCategoryButtons(index);
  // Stored after the switch, which hides the category still recorded here: from 0 to 2, list 0 is
  // hidden, list 2 shown, then 2 stored.
  ui->oldCategoryIndex = index;
}

void CategorySelectButton::Unselect() { transform().SetLocalScale(engine::Vector3::one()); }
