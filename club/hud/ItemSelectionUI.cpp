/*
 * Builds the selection panel from ObjectPlacement's catalogue when the component starts.
 * Categories are handled in order, their item buttons created inactive; the first category's tab
 * then selects itself, which calls back into EnableSelectedCategoryButtons to show its items.
 * Category and item indices are positions both in the catalogue and in itemSelectButtonsLists, so
 * the two must keep the same order.
 */
#include "club/hud/ItemSelectionUI.h"

#include "club/hud/CategorySelectButton.h"
#include "club/hud/ItemSelectButton.h"
#include "club/placement/ObjectPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"

namespace {

engine::GameObject* CreateUnder(const engine::Prefab& prefab, engine::Transform* parent) {
  engine::GameObject* obj = engine::Instantiate(prefab, parent);
  // Set after parenting, because local position and scale are relative to the new parent.
  obj->transform().SetLocalPosition(engine::Vector3::zero());
  obj->transform().SetLocalScale(engine::Vector3::one());
  return obj;
}

}  // namespace

ItemSelectionUI* ItemSelectionUI::Instance() { return engine::SceneInstance<ItemSelectionUI>::Get(); }

void ItemSelectionUI::Start() { InitCategories(); }

void ItemSelectionUI::InitCategories() {
  auto* placement = ObjectPlacement::Instance();
  if (!placement) return;
  const auto& catalogue = placement->placeablesList;
  for (std::size_t c = 0; c < catalogue.size(); ++c) {
    // The new list lands at index c only if itemSelectButtonsLists was empty before the loop, so
    // the panel must be built just once.
    itemSelectButtonsLists.emplace_back();
    const auto& items = catalogue[c].objectsList;
    for (std::size_t o = 0; o < items.size(); ++o)
      InstantiateItemSelectButton(static_cast<int>(c), static_cast<int>(o), items[o].name, items[o].price,
                                  items[o].iconsSprite, items[o].available);
    // After the category's items, so that selecting the first category at creation shows them.
    InstantiateCategoryButton(static_cast<int>(c), catalogue[c].categoryName);
  }
}

void ItemSelectionUI::InstantiateItemSelectButton(int categoryIndex, int index, const std::string& name, int price,
                                                  std::shared_ptr<engine::Sprite> sprite, bool available) {
  engine::GameObject* obj = CreateUnder(itemSelectButtonPrefab, itemContentTransform.get());
  auto* button = obj->GetComponent<ItemSelectButton>();
  if (button) {
    button->Init(categoryIndex, index, name, price, categoryIndex == 0 && index == 0);
    button->SetImageSprite(std::move(sprite));
  }
  // An item without its template keeps its place on the panel, greyed out and not pressable.
  if (auto* press = obj->GetComponent<engine::Button>(); press && !available) press->SetInteractable(false);
  obj->SetActive(false);
  // Pushed even when the prefab has no ItemSelectButton and the pointer is null, so that list
  // positions keep matching item indices; EnableSelectedCategoryButtons skips the null ones.
  itemSelectButtonsLists[static_cast<std::size_t>(categoryIndex)].push_back(button);
}

void ItemSelectionUI::InstantiateCategoryButton(int index, const std::string& name) {
  engine::GameObject* obj = CreateUnder(categoryButtonPrefab, categoryContentTransform.get());
  if (auto* button = obj->GetComponent<CategorySelectButton>()) button->Init(index, name, index == 0);
}

void ItemSelectionUI::EnableSelectedCategoryButtons(int categoryIndex) {
  auto setActive = [this](int c, bool active) {
    if (c < 0 || c >= static_cast<int>(itemSelectButtonsLists.size())) return;
    for (auto& button : itemSelectButtonsLists[static_cast<std::size_t>(c)])
      if (button) button->gameObject().SetActive(active);
  };
  // Hiding comes before showing, so choosing the current category again leaves its items visible.
  // The value -1 means no category has been shown yet.
  if (oldCategoryIndex != -1) setActive(oldCategoryIndex, false);
  setActive(categoryIndex, true);
}
