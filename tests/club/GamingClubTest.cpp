// The club building: a session with and without a club, the purchase, opening and closing, and the
// end of the day.
#include "club/building/GamingClub.h"
#include "club/building/SlidingDoor.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/placement/DummyPlaceableBase.h"
#include "club/placement/ObjectPlacement.h"
#include "club/shift/ShiftManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/club/GamePlaySceneTest.h"

using engine::Vector3;
using PelkoLabs::Tobok::Controllers::GameManager;

namespace {

// Loads the real scene with a prepared save record and drives the club building through its own
// calls and the HUD buttons. Each test begins with StartWith, which chooses ownership and coins
// and fills the pointers the checks use. From there the tests follow the purchase, the toggle
// between open and closed with its sliding door, the refusal while customers are inside, the
// objective counted at closing, and the cleanup of object placement when the player leaves.
class GamingClubTest : public gc_test::GamePlaySceneTest {
 protected:
  // The order matters: the record is changed in memory, written to the file, and only then does
  // StartScene drop it and read it back. The pointers are taken afterwards because the scene
  // creates these objects.
  void StartWith(bool owned, int coins = 25000) {
    Save().OwnedClub = owned;
    Save().Coins = coins;
    SaveBeforeStart();
    StartScene();
    club = GamingClub::Instance();
    ui = CustomGameplayUI::Instance();
    ASSERT_TRUE(club && ui);
    door = dynamic_cast<SlidingDoor*>(club->door.get());
    ASSERT_NE(door, nullptr);
    // Taken before anything moves the door, as the reference for shut; open is this position plus
    // slideAmount.
    closed = door->transform().localPosition();
  }
  bool Active(const char* name) const {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj && obj->activeInHierarchy();
  }

  GamingClub* club = nullptr;
  CustomGameplayUI* ui = nullptr;
  SlidingDoor* door = nullptr;
  Vector3 closed;
};

TEST_F(GamingClubTest, WithoutAClubOnlyThePurchaseIsOffered) {
  StartWith(false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Purchase Club"));
  EXPECT_FALSE(log.Contains("Get inside your club"));
  EXPECT_FALSE(club->owned);
  EXPECT_FALSE(club->opened);
  EXPECT_TRUE(club->clubPurchaseTrigger);
  EXPECT_FALSE(club->clubOpenCloseTrigger->activeSelf());
  EXPECT_EQ(club->clubNameText->text, "Club name will appear here!");
  EXPECT_FALSE(Active("PurchaseClubButton"));
  EXPECT_FALSE(Active("ClubOpenCloseButton"));
  EXPECT_FALSE(Active("ClubNameInputPanel"));
  // The two waits bracket the 10 seconds: still shown at about 9.5 s, gone at about 10.5 s.
  world.RunFor(9.5);
  EXPECT_TRUE(ui->showingNotification) << "shown for 10 seconds";
  world.RunFor(1.0);
  EXPECT_FALSE(ui->showingNotification);
}

TEST_F(GamingClubTest, PurchaseOpensTheClubAtOnce) {
  StartWith(false);
  club->StartPurchaseProcess();
  EXPECT_TRUE(Active("ClubNameInputPanel"));
  ui->clubNameInputField->SetText("");  // any name, the empty one included
  ASSERT_TRUE(player.Press("SaveClubNameButton"));
  EXPECT_TRUE(club->owned);
  EXPECT_TRUE(club->opened);
  EXPECT_EQ(Save().Coins, 25000 - club->clubPrice);
  EXPECT_EQ(SaveFile()["ClubName"], "");
  EXPECT_EQ(SaveFile()["OwnedClub"], true);
  EXPECT_TRUE(club->clubOpenCloseTrigger->activeSelf());
  // The slide takes slideDuration, and the extra 0.1 s makes sure it has ended, so the position
  // can be compared exactly.
  world.RunFor(door->slideDuration + 0.1);
  EXPECT_EQ(door->transform().localPosition(), closed + door->slideAmount);
  EXPECT_FALSE(club->clubPurchaseTrigger);
}

TEST_F(GamingClubTest, PurchaseTheCoinsDoNotCoverIsRefused) {
  StartWith(false, 999);
  club->StartPurchaseProcess();
  ui->clubNameInputField->SetText("Too Poor");
  ASSERT_TRUE(player.Press("SaveClubNameButton"));
  EXPECT_TRUE(Active("NotEnoughMoneyPanel"));
  EXPECT_FALSE(club->owned);
  EXPECT_EQ(Save().Coins, 999);
  EXPECT_EQ(SaveFile()["OwnedClub"], false);
  // The refused name must not reach the record either: the file keeps the default text and not Too
  // Poor.
  EXPECT_EQ(SaveFile()["ClubName"], "Club name will appear here!");
  EXPECT_TRUE(club->clubPurchaseTrigger);
}

TEST_F(GamingClubTest, OwnedClubStartsClosedWithTheDoorShut) {
  StartWith(true);
  EXPECT_TRUE(log.Contains("Get inside your club"));
  EXPECT_FALSE(log.Contains("Purchase Club"));
  EXPECT_TRUE(club->owned);
  EXPECT_FALSE(club->opened);
  EXPECT_TRUE(club->clubOpenCloseTrigger->activeSelf());
  // The purchase trigger of an owned club is checked after one more frame, when its removal has
  // taken effect.
  world.Step();
  EXPECT_FALSE(club->clubPurchaseTrigger);
  EXPECT_EQ(door->transform().localPosition(), closed);

  club->ToggleOpenClose();
  EXPECT_TRUE(club->opened);
  world.RunFor(door->slideDuration + 0.1);
  EXPECT_EQ(door->transform().localPosition(), closed + door->slideAmount);
  club->ToggleOpenClose();
  EXPECT_FALSE(club->opened);
  world.RunFor(door->slideDuration + 0.1);
  EXPECT_EQ(door->transform().localPosition(), closed);
}

TEST_F(GamingClubTest, OpeningOrClosingWithACustomerInsideIsRefused) {
  StartWith(true);
  club->ToggleOpenClose();
  world.RunFor(door->slideDuration + 0.1);
  // An empty entry is enough, as the refusal depends on the list having entries and not on who is
  // in it.
  CustomerSpawnManager::Instance()->customersInsideClubList.push_back(nullptr);  // someone is playing
  club->ToggleOpenClose();
  EXPECT_TRUE(club->opened);
  EXPECT_EQ(ui->notificationText->text, "Please wait, customers are still inside...");
  EXPECT_EQ(ui->notificationText->color, engine::Color::yellow());
  // Waits a full slide, so that a door wrongly set in motion by the refused call would be seen
  // away from its open position.
  world.RunFor(door->slideDuration + 0.1);
  EXPECT_EQ(door->transform().localPosition(), closed + door->slideAmount);
  CustomerSpawnManager::Instance()->customersInsideClubList.clear();
  club->ToggleOpenClose();
  EXPECT_FALSE(club->opened);
}

// Objectives counts down what is left. Of the four closings and openings after shiftEnd only the
// two closings count, taking it from 3 to 2 and then to 1.
TEST_F(GamingClubTest, ClosingAfterTheShiftCompletesAnObjectiveEachTime) {
  StartWith(true);
  GameManager& manager = GameManager::Instance();
  manager.Objectives = 3;
  club->ToggleOpenClose();
  club->ToggleOpenClose();
  EXPECT_EQ(manager.Objectives, 3) << "closing before the end of the shift completes nothing";
  ShiftManager::Instance()->shiftEnd = true;
  club->ToggleOpenClose();
  EXPECT_EQ(manager.Objectives, 3) << "opening completes nothing";
  club->ToggleOpenClose();
  EXPECT_EQ(manager.Objectives, 2);
  club->ToggleOpenClose();
  club->ToggleOpenClose();
  EXPECT_EQ(manager.Objectives, 1);
}

TEST_F(GamingClubTest, LeavingTheClubEndsPlacement) {
  StartWith(true);
  club->SetPlayerInsideState(true);
  EXPECT_TRUE(Active("ObjectPlacementModeButton"));
  auto* placement = ObjectPlacement::Instance();
  placement->EnterObjectSelection();
  placement->SelectObject(0, 0);
  // Gives the chosen object a few frames to appear as a preview before the test relies on it.
  world.RunFor(0.2);
  ASSERT_TRUE(placement->dummyObject);
  // Kept separately because leaving the club clears placement->dummyObject, and the preview itself
  // must still be checked.
  engine::Ref<DummyPlaceableBase> preview = placement->dummyObject;
  // No frame runs between this call and the checks, so the preview, the panels and the buttons
  // have to be gone as soon as it returns.
  club->SetPlayerInsideState(false);
  EXPECT_FALSE(placement->dummyObject);
  EXPECT_FALSE(preview->gameObject().activeSelf());
  EXPECT_FALSE(Active("ObjectSelectionPanel"));
  EXPECT_FALSE(Active("ExitObjectPlacementModeButton"));
  EXPECT_FALSE(Active("PlaceObjectButton"));
  EXPECT_FALSE(Active("ObjectPlacementModeButton"));
}

}  // namespace
