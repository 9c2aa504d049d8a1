#include "club/hud/CategorySelectButton.h"

#include "club/hud/HudWidgets.h"
#include "club/hud/ItemSelectionUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void CategorySelectButton::Init(int index_, const std::string& name, bool selected) {
  index = index_;
  HudWidgets::SetText(nameText.get(), name);
  if (selected) OnSelected();
  HudWidgets::Bind(GetComponent<engine::Button>(), HudWidgets::Call(this, &CategorySelectButton::OnSelected));
}

void CategorySelectButton::OnSelected() {
  auto* ui = ItemSelectionUI::Instance();
  if (!ui) return;
  if (ui->selectedCategoryButton) ui->selectedCategoryButton->transform().SetLocalScale(engine::Vector3::one());
  ui->selectedCategoryButton = this;
  transform().SetLocalScale(engine::Vector3::one() * selectedScale);
  ui->EnableSelectedCategoryButtons(index);
  ui->oldCategoryIndex = index;
}

void CategorySelectButton::Unselect() { transform().SetLocalScale(engine::Vector3::one()); }
