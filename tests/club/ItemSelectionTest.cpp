// The item selection panel built from the catalogue: which category is highlighted, which item
// buttons show, what they read, and what a press on an item does.
#include <vector>

#include "club/hud/CategorySelectButton.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/hud/ItemSelectButton.h"
#include "club/hud/ItemSelectionUI.h"
#include "club/placement/DummyMachine.h"
#include "club/placement/ObjectPlacement.h"
#include "content/club/ClubHud.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/club/ClubTestWorld.h"
#include "tests/support/PlayerInputDriver.h"

namespace {

// A test gives name and price, and may leave out available, which then stays true. {"Retired",
// 900, false} makes an item whose template is missing.
struct Item {
  const char* name;
  int price;
  bool available = true;  // false: its template is missing
};

// Every test calls Build first, because ui, placement and selection are null until it has run.
// After that the tests press buttons through player and compare what the widgets show with what
// placement holds.
class ItemSelectionTest : public gc_test::ClubTestWorld {
 protected:
  // Builds the HUD, fills an ObjectPlacement with the catalogue and opens the selection panel. The
  // catalogue has to be filled before EnterObjectSelection, since the tests expect the panel to
  // hold a button for each entry.
  void Build(const std::vector<std::pair<const char*, std::vector<Item>>>& catalogue) {
    engine::EventSystem::current();
    content::ClubHud::RegisterTemplates();
    ui = content::ClubHud::Build(content::ClubConfig{});
    ui->clubNameInputPanel->SetActive(false);  // the club hides it; there is no club here
    placement = engine::GameObject::Create("Placement")->AddComponent<ObjectPlacement>();
    for (const auto& [categoryName, items] : catalogue) {
      // The two lists run in parallel. Category i and object j must mean the same item in both, so
      // each item adds one entry to each list, even when its template is missing.
      ObjectPlacement::Category<ObjectPlacement::PlaceableTemplate> category;
      ObjectPlacement::Category<engine::Ref<DummyPlaceableBase>> previews;
      category.categoryName = previews.categoryName = categoryName;
      for (const Item& item : items) {
        ObjectPlacement::PlaceableTemplate entry;
        entry.name = item.name;
        entry.price = item.price;
        entry.available = item.available;
        category.objectsList.push_back(entry);
        engine::GameObject* preview = engine::GameObject::Create(std::string(item.name) + " preview");
        // The preview is switched off before its components are added, so neither is added to an
        // active object. The Rigidbody goes on before the DummyMachine.
        preview->SetActive(false);
        preview->AddComponent<engine::Rigidbody>();
        previews.objectsList.emplace_back(preview->AddComponent<DummyMachine>());
      }
      placement->placeablesList.push_back(category);
      placement->dummyPlaceablesList.push_back(previews);
    }
    world.Step();
    placement->EnterObjectSelection();
    world.Step();
    // The panel is looked up only after it has been opened and one more frame has run.
    selection = ItemSelectionUI::Instance();
    ASSERT_NE(selection, nullptr);
  }

  // Returns the category buttons in child order and skips children that are not category buttons.
  // The tests use a position in this list as the category index.
  std::vector<CategorySelectButton*> CategoryButtons() const {
    std::vector<CategorySelectButton*> out;
    for (engine::Transform* child : selection->categoryContentTransform->children())
      if (auto* b = child->gameObject().GetComponent<CategorySelectButton>()) out.push_back(b);
    return out;
  }
  // True only when every item button of the category is active. An empty category counts as shown,
  // and an index past the last category makes at() throw.
  bool ItemsShown(int category) const {
    bool all = true;
    for (const auto& b : selection->itemSelectButtonsLists.at(static_cast<std::size_t>(category)))
      all = all && b->gameObject().activeSelf();
    return all;
  }
  // This is not the opposite of ItemsShown. With Arcade active and Racer inactive both return
  // false, so a half-switched category fails either check.
  bool ItemsHidden(int category) const {
    bool none = true;
    for (const auto& b : selection->itemSelectButtonsLists.at(static_cast<std::size_t>(category)))
      none = none && !b->gameObject().activeSelf();
    return none;
  }

  CustomGameplayUI* ui = nullptr;
  ObjectPlacement* placement = nullptr;
  ItemSelectionUI* selection = nullptr;
  gc_test_support::PlayerInputDriver player{world};
};

// The numbers serve the tests: Plant at 7 has a one-digit price, and Racer at 3000 costs more than
// the 2999 coins given later while Arcade at 1500 does not.
const std::vector<std::pair<const char*, std::vector<Item>>> kThreeCategories = {
    {"Machines", {{"Arcade", 1500}, {"Racer", 3000}}},
    {"Wall Objects", {{"Poster", 500}}},
    {"Extras", {{"Plant", 7}, {"Lamp", 80}}},
};

TEST_F(ItemSelectionTest, OpensOnTheFirstCategoryWithItsItemsAndPrices) {
  Build(kThreeCategories);
  const auto categories = CategoryButtons();
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories[0]->nameText->text, "Machines");
  // The highlight is a larger scale: 1.1 for the chosen category and 1.0 for the others.
  EXPECT_FLOAT_EQ(categories[0]->transform().localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(categories[1]->transform().localScale().x, 1.0f);
  EXPECT_EQ(selection->oldCategoryIndex, 0);
  EXPECT_TRUE(ItemsShown(0));
  EXPECT_TRUE(ItemsHidden(1));
  EXPECT_TRUE(ItemsHidden(2));
  ASSERT_TRUE(selection->selectedItemButton);
  EXPECT_EQ(selection->selectedItemButton->categoryIndex, 0);
  EXPECT_EQ(selection->selectedItemButton->index, 0);
  EXPECT_FALSE(placement->dummyObject) << "the first item is marked, not chosen";

  const auto& extras = selection->itemSelectButtonsLists[2];
  EXPECT_EQ(extras[0]->machineNameText->text, "Plant");
  // Prices are padded to two digits, so 7 reads $07 while 500 stays $500.
  EXPECT_EQ(extras[0]->machinePriceText->text, "$07");
  EXPECT_EQ(selection->itemSelectButtonsLists[1][0]->machinePriceText->text, "$500");
}

TEST_F(ItemSelectionTest, PressingAnotherCategorySwapsTheItemsAndTheHighlight) {
  Build(kThreeCategories);
  ASSERT_TRUE(player.PressLabelled("Extras"));
  const auto categories = CategoryButtons();
  EXPECT_TRUE(ItemsHidden(0));
  EXPECT_TRUE(ItemsHidden(1));
  EXPECT_TRUE(ItemsShown(2));
  EXPECT_FLOAT_EQ(categories[2]->transform().localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(categories[0]->transform().localScale().x, 1.0f);
  EXPECT_EQ(selection->oldCategoryIndex, 2);

  // The highlight survives closing and reopening the panel.
  placement->ExitObjectSelection();
  // A frame runs with the panel closed before it opens again. The buttons collected before the
  // closing are checked afterwards, so the panel must keep its buttons and not build new ones.
  world.Step();
  placement->EnterObjectSelection();
  world.Step();
  EXPECT_TRUE(ItemsShown(2));
  EXPECT_FLOAT_EQ(categories[2]->transform().localScale().x, 1.1f);
}

// With one category there is no switch from another that could set the highlight, so the scale and
// the visible items must come from opening the panel.
TEST_F(ItemSelectionTest, SingleCategoryOpensHighlightedWithItsItems) {
  Build({{"Machines", {{"Arcade", 1500}, {"Racer", 3000}}}});
  const auto categories = CategoryButtons();
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_FLOAT_EQ(categories[0]->transform().localScale().x, 1.1f);
  EXPECT_TRUE(ItemsShown(0));
}

TEST_F(ItemSelectionTest, ItemCostingMoreThanTheCoinsShowsTheMoneyPanelOnly) {
  Build(kThreeCategories);
  // One coin short of Racer is the largest balance that must be refused. The same balance covers
  // Arcade, so both outcomes are seen without touching the coins again.
  Save().Coins = 2999;
  ASSERT_TRUE(player.PressLabelled("Racer"));
  EXPECT_TRUE(ui->notEnoughMoneyPanel->activeSelf());
  EXPECT_TRUE(ui->objectSelectionPanel->activeSelf()) << "the selection panel stays open";
  EXPECT_FALSE(placement->dummyObject);
  // The refused press still moves the mark to Racer, though no object is chosen for placement.
  EXPECT_EQ(selection->selectedItemButton->index, 1);

  ASSERT_TRUE(player.Press("CloseNotEnoughMoneyButton"));
  EXPECT_FALSE(ui->notEnoughMoneyPanel->activeSelf());
  // Arcade is pressed without reopening anything, which shows that the refusal left the selection
  // panel usable.
  ASSERT_TRUE(player.PressLabelled("Arcade"));
  EXPECT_TRUE(placement->dummyObject);
  EXPECT_EQ(placement->selectedCategoryIndex, 0);
  EXPECT_EQ(placement->selectedObjectIndex, 0);
  EXPECT_FALSE(ui->objectSelectionPanel->activeSelf());
  EXPECT_TRUE(ui->exitObjectPlacementModeButton->gameObject().activeSelf());
  EXPECT_EQ(Save().Coins, 2999) << "choosing costs nothing";
}

TEST_F(ItemSelectionTest, ItemWithoutTemplateKeepsItsPlaceGreyedOut) {
  // The missing item sits in the middle on purpose. If it were dropped from the list, Racer would
  // move from index 2 to index 1.
  Build({{"Machines", {{"Arcade", 1500}, {"Retired", 900, false}, {"Racer", 3000}}}});
  const auto& buttons = selection->itemSelectButtonsLists.at(0);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[1]->machineNameText->text, "Retired");
  EXPECT_EQ(buttons[1]->index, 1);
  EXPECT_FALSE(buttons[1]->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_TRUE(buttons[2]->GetComponent<engine::Button>()->IsInteractable());
  // The result of the press is not checked, since the button cannot be used. What counts is that
  // nothing is chosen and the panel stays open.
  player.PressLabelled("Retired");
  EXPECT_FALSE(placement->dummyObject);
  EXPECT_TRUE(ui->objectSelectionPanel->activeSelf());
  ASSERT_TRUE(player.PressLabelled("Racer"));
  // The index counts the greyed-out item too, as it must to find the right entry in the parallel
  // preview list.
  EXPECT_EQ(placement->selectedObjectIndex, 2);
  EXPECT_TRUE(placement->dummyObject);
}

}  // namespace
