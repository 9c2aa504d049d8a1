// The catalogue built from the club's file and its templates: saved entries name items by their indices,
// so an item whose template is missing must keep its slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/placement/DummyPlaceableBase.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PlaceableBase.h"
#include "club/placement/PlaceableManager.h"
#include "content/Content.h"
#include "content/club/ClubCatalogue.h"
#include "content/club/ClubConfig.h"
#include "tests/club/ClubTestWorld.h"

namespace {

using content::ClubConfig;

class ClubCatalogueTest : public gc_test::ClubTestWorld {
 protected:
  ClubCatalogueTest() {
    content::RegisterAll();
    // Templates come from the shipped catalogue, before the extra item exists, so that item stays
    // without one.
    content::ClubCatalogue::RegisterTemplates(shipped);
    // An item nobody registered a template for, second in the first category.
    withGap = shipped;
    // A copy of a shipped item under a new name, so its missing template is what sets it apart.
    content::ItemConfig lost = withGap.categories.at(0).objectsList.at(0);
    lost.name = "Retired Cabinet";
    auto& items = withGap.categories[0].objectsList;
    // Inserting moves the shipped item 1 to index 2, and those after it up by one as well.
    items.insert(items.begin() + 1, lost);
    placement = engine::GameObject::Create("Placement")->AddComponent<ObjectPlacement>();
    content::ClubCatalogue::Populate(*placement, withGap);
  }

  // Member initialisers run before the constructor's body, so the body finds this loaded.
  ClubConfig shipped = ClubConfig::Load();
  ClubConfig withGap;
  ObjectPlacement* placement = nullptr;
};

TEST_F(ClubCatalogueTest, ItemWithoutTemplateKeepsItsSlotDisabledWithAWarning) {
  // Two shipped items plus the extra one give the three slots, 0 to 2, that the checks below read.
  ASSERT_GE(shipped.categories.at(0).objectsList.size(), 2u);
  const auto& items = placement->placeablesList.at(0).objectsList;
  ASSERT_EQ(items.size(), withGap.categories[0].objectsList.size());
  EXPECT_EQ(items[1].name, "Retired Cabinet");
  EXPECT_FALSE(items[1].available);
  EXPECT_EQ(placement->FindTemplate(0, 1), nullptr);
  // The preview list keeps an empty entry at the gap, so one index means the same item in both
  // lists.
  EXPECT_FALSE(placement->dummyPlaceablesList.at(0).objectsList.at(1));
  // The items on both sides of the gap stay usable under their own names.
  for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
    EXPECT_TRUE(items[i].available);
    EXPECT_EQ(items[i].name, withGap.categories[0].objectsList[i].name);
    EXPECT_TRUE(placement->dummyPlaceablesList[0].objectsList[i]);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "ClubCatalogue: item 'Retired Cabinet' of '" + shipped.categories[0].categoryName +
                               "' has no template; it is shown disabled and cannot be placed"));
  placement->SelectObject(0, 1);
  EXPECT_FALSE(placement->dummyObject) << "nothing to preview";
}

TEST_F(ClubCatalogueTest, SavedEntriesAfterTheGapComeBackAsTheirOwnItem) {
  // Object 0 names category 0, item 1, the gap; object 1 names item 2, the one after it.
  Save().PlaceablesList.emplace_back(0, 0, 1, 5, engine::Vector3{-8, 0, 3}, engine::Quaternion::identity());
  Save().PlaceablesList.emplace_back(1, 0, 2, 5, engine::Vector3{-10, 0, 3}, engine::Quaternion::identity());
  Save().LastObjectId = 2;
  auto* manager = engine::GameObject::Create("Manager")->AddComponent<PlaceableManager>();
  manager->SpawnSavedObjects();
  std::vector<std::string> restored;
  for (auto* p : engine::FindObjectsOfType<PlaceableBase>()) restored.push_back(p->name);
  // The third item of the file is the second of the shipped catalogue, as when the entry was saved.
  EXPECT_EQ(restored, (std::vector<std::string>{shipped.categories[0].objectsList[1].name}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "saved object 0 names catalogue item 'Retired Cabinet', whose template is missing (0/1)"));
  // Restoring leaves the save as it was: dropping the entry here would lose the player's object
  // for good.
  EXPECT_EQ(Save().PlaceablesList.size(), 2u) << "kept for a catalogue that has its template again";
}

}  // namespace
