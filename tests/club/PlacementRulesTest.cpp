// Placement in the real club: ids, refunds, the balance test at placing time, the surface rule, and
// saved entries the catalogue cannot place.
#include <limits>

#include "club/building/GamingClub.h"
#include "club/camera/PlayerCamera.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/placement/DummyPlaceableBase.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PlaceableBase.h"
#include "club/placement/PlaceableManager.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/club/GamePlaySceneTest.h"

using engine::Vector3;
using PelkoLabs::Tobok::Generic::PlaceableObjectData;

namespace {

// Places, refuses and removes objects in the started club scene and compares the outcome with the
// save data, the coins and the save file. A test may first edit the save, then calls Start, which
// needs the owned club that SetUp has saved. Preview chooses an item and aims the camera, and
// Place goes on to confirm it. The placement, ui and camera pointers are filled by Start, so
// neither helper may be used before it.
class PlacementRulesTest : public gc_test::GamePlaySceneTest {
 protected:
  void SetUp() override {
    Save().OwnedClub = true;
    SaveBeforeStart();
  }
  // Kept apart from SetUp so that a test can write its own save first, as the last-id and
  // unplaceable-entry tests do.
  void Start() {
    StartScene();
    placement = ObjectPlacement::Instance();
    ui = CustomGameplayUI::Instance();
    camera = engine::FindObjectOfType<PlayerCamera>();
    ASSERT_TRUE(placement && ui && camera);
    engine::GameObject::FindWithTag("Player")->transform().SetPosition({-8, 0, 0});
    // The move into the club has to be noticed by the running world before playerInside is read.
    world.RunFor(0.2);
    ASSERT_TRUE(GamingClub::Instance()->playerInside);
  }
  // Chooses an item and aims the camera; true when the preview may be placed there.
  bool Preview(int category, int item, float yaw, float pitch) {
    // The pitch picks the surface: in these tests 35 degrees looks down at the floor, while 4 is
    // nearly level and meets the back wall.
    camera->horizontal = yaw;
    camera->vertical = pitch;
    placement->EnterObjectSelection();
    placement->SelectObject(category, item);
    // The preview follows the aim and collects its contacts as frames run, so the answer is read
    // only after a second.
    world.RunFor(1.0);
    return placement->dummyObject && ui->placeObjectButton->gameObject().activeSelf();
  }
  // Returns null when the preview may not be placed or no new object turns up. The id is read
  // before PlaceObject because the new object takes the current LastObjectId and the counter then
  // moves on: with 0 stored, the object gets 0 and the counter becomes 1. The name check leaves
  // out placeables that are not instantiated copies.
  PlaceableBase* Place(int category, int item, float yaw, float pitch = 35.0f) {
    if (!Preview(category, item, yaw, pitch)) return nullptr;
    const int id = Save().LastObjectId;
    placement->PlaceObject();
    for (auto* p : engine::FindObjectsOfType<PlaceableBase>())
      if (p->id == id && p->gameObject().name().find("(Clone)") != std::string::npos) return p;
    return nullptr;
  }
  // Ids come in list order, so comparing them checks the order of the saved entries as well.
  std::vector<int> SavedIds() const {
    std::vector<int> ids;
    for (const auto& e : Save().PlaceablesList) ids.push_back(e.id);
    return ids;
  }

  ObjectPlacement* placement = nullptr;
  CustomGameplayUI* ui = nullptr;
  PlayerCamera* camera = nullptr;
};

TEST_F(PlacementRulesTest, IdsOnlyGrowAndRemovalRefundsTheExactPrice) {
  Start();
  const int price0 = config.categories[0].objectsList[0].price;
  const int price1 = config.categories[0].objectsList[1].price;
  const int coins = Save().Coins;
  PlaceableBase* first = Place(0, 0, -90.0f);
  ASSERT_NE(first, nullptr);
  // Turned 45 degrees from the first aim, so the second machine does not overlap the first.
  PlaceableBase* second = Place(0, 1, -135.0f);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(second->id, 1);
  EXPECT_EQ(SavedIds(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Save().Coins, coins - price0 - price1);

  PlaceableManager::Instance()->RemoveObject(first);
  world.Step();
  EXPECT_EQ(Save().Coins, coins - price1) << "the full price comes back, nothing more";
  EXPECT_EQ(SavedIds(), (std::vector<int>{1}));
  // The test never asks for a save here, so the refund must have reached the file through the
  // removal itself.
  EXPECT_EQ(SaveFile()["Coins"], coins - price1);

  // The first machine's spot is free again. The counter stood at 2 after two placements, so this
  // object gets 2 and leaves 3 behind, although only two entries are saved.
  PlaceableBase* third = Place(0, 0, -90.0f);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->id, 2) << "a removed object's id is not given back";
  EXPECT_EQ(Save().LastObjectId, 3);
  EXPECT_EQ(SavedIds(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Save().PlaceablesList.back().remainingLife, third->life);
}

TEST_F(PlacementRulesTest, TheLastIdIsNeverHandedOutSoIdsCannotWrap) {
  constexpr int kTop = std::numeric_limits<int>::max();
  // One id is left: 2147483646 is handed out and the counter rests at 2147483647. Handing that out
  // too would push the counter past the int range.
  Save().LastObjectId = kTop - 1;
  SaveBeforeStart();
  Start();
  PlaceableBase* last = Place(0, 0, -90.0f);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->id, kTop - 1);
  EXPECT_EQ(Save().LastObjectId, kTop);

  const int coins = Save().Coins;
  // The preview itself is still allowed, so the refusal has to come from PlaceObject, before it
  // takes money or writes an entry.
  ASSERT_TRUE(Preview(0, 1, -135.0f, 35.0f));
  placement->PlaceObject();
  EXPECT_EQ(Save().Coins, coins) << "nothing paid";
  EXPECT_EQ(SavedIds(), (std::vector<int>{kTop - 1}));
  EXPECT_EQ(Save().LastObjectId, kTop);
  // The scene must agree with the save: one copy standing for the one saved entry.
  int placed = 0;
  for (auto* p : engine::FindObjectsOfType<PlaceableBase>())
    if (p->gameObject().name().find("(Clone)") != std::string::npos) ++placed;
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ObjectPlacement: every object id is used"));
  world.RunFor(0.5);
  EXPECT_EQ(ui->notificationText->text, "No more objects can be placed in this club");
  // What was saved before is whole and loads back as it was.
  NewSession();
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::LoadProgress();
  ASSERT_TRUE(PelkoLabs::Tobok::Generic::SaveData::Instance);
  EXPECT_EQ(SavedIds(), (std::vector<int>{kTop - 1}));
  EXPECT_EQ(Save().LastObjectId, kTop);
  EXPECT_EQ(Save().Coins, coins);
}

TEST_F(PlacementRulesTest, PlacingTestsTheBalanceAgain) {
  Start();
  const int price = config.categories[0].objectsList[0].price;
  // The preview is approved while there is still enough money, so only the test made on placing
  // can catch the lower balance.
  ASSERT_TRUE(Preview(0, 0, -90.0f, 35.0f));
  Save().Coins = price - 1;  // spent meanwhile, on a repair say
  placement->PlaceObject();
  EXPECT_TRUE(ui->notEnoughMoneyPanel->activeSelf());
  EXPECT_EQ(Save().Coins, price - 1);
  EXPECT_TRUE(Save().PlaceablesList.empty());
  EXPECT_EQ(Save().LastObjectId, 0);
  EXPECT_TRUE(placement->dummyObject) << "still previewing";

  // The boundary case: a balance equal to the price is enough and leaves 0. The same preview is
  // confirmed again without choosing the item anew.
  Save().Coins = price;
  placement->PlaceObject();
  EXPECT_EQ(Save().Coins, 0);
  EXPECT_EQ(Save().PlaceablesList.size(), 1u);
}

TEST_F(PlacementRulesTest, EachPreviewNeedsItsOwnKindOfSurface) {
  Start();
  EXPECT_FALSE(Preview(0, 0, -90.0f, 4.0f)) << "a machine on the back wall";
  EXPECT_TRUE(placement->dummyObject->gameObject().activeSelf()) << "shown, coloured as not placeable";
  EXPECT_EQ(placement->dummyObject->meshesList[0]->materials[0], placement->canNotPlaceMaterial);
  placement->ExitObjectPlacement();
  EXPECT_FALSE(Preview(1, 0, -90.0f, 35.0f)) << "a wall object on the floor";
  placement->ExitObjectPlacement();
  // The same wall item that was refused at 35 degrees, now aimed at the wall; only the surface has
  // changed.
  EXPECT_TRUE(Preview(1, 0, -90.0f, 4.0f));
  EXPECT_EQ(placement->dummyObject->meshesList[0]->materials[0], placement->canPlaceMaterial);
}

TEST_F(PlacementRulesTest, PreviewOverlappingAPlacedObjectCannotBePlaced) {
  Start();
  ASSERT_NE(Place(0, 0, -90.0f), nullptr);
  // Place uses a pitch of 35 by default, so both aims are identical and only the standing machine
  // can turn the answer to false.
  EXPECT_FALSE(Preview(0, 0, -90.0f, 35.0f)) << "same spot as the machine just placed";
}

TEST_F(PlacementRulesTest, EntriesNamingNoItemAreSkippedAndKept) {
  // The first entry can be restored. The other two each carry an index, 7 or 99, that leads to no
  // catalogue item.
  Save().PlaceablesList.emplace_back(0, 0, 0, 5, Vector3{-8, 0, 3}, engine::Quaternion::Euler(0, 90, 0));
  Save().PlaceablesList.emplace_back(1, 7, 0, 5, Vector3{-9, 0, 3}, engine::Quaternion::identity());
  Save().PlaceablesList.emplace_back(2, 0, 99, 5, Vector3{-10, 0, 3}, engine::Quaternion::identity());
  // One past the highest saved id, so the next placement gets 3 and repeats none of the saved
  // ones.
  Save().LastObjectId = 3;
  SaveBeforeStart();
  Start();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "saved object 1 names no catalogue item"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "saved object 2 names no catalogue item"));
  int restored = 0;
  for (auto* p : engine::FindObjectsOfType<PlaceableBase>())
    if (p->gameObject().name().find("(Clone)") != std::string::npos) ++restored;
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(SavedIds(), (std::vector<int>{0, 1, 2}));

  // A new placement rewrites the saved list, which is the moment when skipped entries could be
  // lost.
  ASSERT_NE(Place(0, 1, -135.0f), nullptr);
  EXPECT_EQ(SavedIds(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(SaveFile()["PlaceablesList"].size(), 4u) << "the unplaceable entries stay in the file";
}

}  // namespace
