// The club's rules alone, with no HUD in the program: what each rule announces, in order, and that
// the actions it offers do what the HUD's buttons would make them do.
#include <string>
#include <vector>

#include "club/building/GamingClub.h"
#include "club/customers/CustomerBehaviour.h"
#include "club/machines/Machine.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/placement/DummyMachine.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PlaceableBase.h"
#include "club/shift/ShiftManager.h"
#include "engine/core/GameObject.h"
#include "tests/club/ClubTestWorld.h"
#include "tests/clubrules/ClubEventLog.h"

using Lines = std::vector<std::string>;

namespace {

// heard is built after the base class and destroyed before it, so it is listening before SetUp or
// the test body creates an object, and can still unsubscribe at the end.
class ClubRulesTest : public gc_test::ClubTestWorld {
 protected:
  gc_test::ClubEventLog heard;
};

// ---- The club building: notifications, the purchase controls, coins ----

class ClubStartTest : public ClubRulesTest, public ::testing::WithParamInterface<bool> {};

// Nothing is taken before the comparison, so the list covers everything heard since the fixture
// was built, in order, and an extra line fails it too.
TEST_P(ClubStartTest, GreetsThePlayerAndHidesThePurchaseControls) {
  const bool owned = GetParam();
  Save().OwnedClub = owned;
  engine::GameObject::Create("Club")->AddComponent<GamingClub>();
  world.Step();
  const std::string greeting = owned ? "notify Get inside your club 5s" : "notify Purchase Club 10s";
  EXPECT_EQ(heard.Take(), (Lines{"bind PurchaseClub", "bind ClubOpenClose", greeting, "panel ClubNameInput off",
                                 "show PurchaseClub off", "show ClubOpenClose off"}));
}

INSTANTIATE_TEST_SUITE_P(OwnedOrNot, ClubStartTest, ::testing::Bool());

TEST_F(ClubRulesTest, PurchaseThroughItsControlsTakesThePriceWhenTheCoinsCoverIt) {
  struct Case {
    int coins;
    bool bought;
    Lines afterConfirm;
  };
  // 25000 less the price of 1000 leaves 24000. The lines after it match those of a start with an
  // owned club, without the two bindings.
  const Lines bought{"coins 24000", "notify Get inside your club 5s", "panel ClubNameInput off",
                     "show PurchaseClub off", "show ClubOpenClose off"};
  // 999 is one coin short of the price, the closest case that must fail.
  for (const Case& c : {Case{25000, true, bought}, Case{999, false, {"panel NotEnoughMoney on"}}}) {
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    // heard gathers the bindings of both cases in one list, so a press there in the second case
    // could also reach the first, destroyed club.
    gc_test::ClubEventLog screen;  // a screen of this case only
    // Both cases share one save, so what the first one bought has to be undone.
    Save().OwnedClub = false;
    Save().ClubName = "Unnamed";
    Save().Coins = c.coins;
    auto* club = engine::GameObject::Create("Club")->AddComponent<GamingClub>();
    club->clubPrice = 1000;
    world.Step();
    screen.Take();
    ASSERT_TRUE(screen.Press(ClubButton::PurchaseClub));
    EXPECT_EQ(screen.Take(), (Lines{"panel ClubNameInput on"}));
    ASSERT_TRUE(screen.ConfirmName("Neon"));
    EXPECT_EQ(screen.Take(), c.afterConfirm);
    EXPECT_EQ(Save().OwnedClub, c.bought);
    EXPECT_EQ(club->opened, c.bought) << "a new club opens at once";
    EXPECT_EQ(Save().ClubName, c.bought ? "Neon" : "Unnamed");
    engine::DestroyImmediate(&club->gameObject());
  }
}

// ---- A machine: its remove and repair offers, the repair's start and end ----

TEST_F(ClubRulesTest, DamagedMachineOffersItsRepairWhileThePlayerStandsAtIt) {
  struct Case {
    int coins;
    Lines afterPress;
  };
  // 1000 less 100 leaves 900, while 99 is one coin short and must bring up nothing but the panel.
  // The started line comes before the coins line, and that order is part of the check.
  for (const Case& c : {Case{1000, {"repair started machine", "coins 900", "withdraw RepairObject"}},
                        Case{99, {"panel NotEnoughMoney on"}}}) {
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    Save().Coins = c.coins;
    auto* machine = engine::GameObject::Create("Machine")->AddComponent<Machine>();
    machine->life = 5;
    machine->remainingLife = 0;
    machine->repairCost = 100;
    machine->repairDuration = 2;
    world.Step();
    ASSERT_TRUE(machine->IsDamaged());
    heard.Take();

    machine->SetPlayerAtMachine(true);
    // Each offer follows a withdrawal of the same control, which empties the stored actions, so
    // coming back to a machine does not pile them up.
    EXPECT_EQ(heard.Take(),
              (Lines{"withdraw RemoveObject", "offer RemoveObject", "withdraw RepairObject", "offer RepairObject"}));
    ASSERT_TRUE(heard.Press(ClubButton::RepairObject));
    EXPECT_EQ(heard.Take(), c.afterPress);

    world.RunFor(machine->repairDuration + 0.1);
    const bool paid = c.coins >= machine->repairCost;
    EXPECT_EQ(heard.Take(), paid ? Lines{"repair finished machine"} : Lines{});
    EXPECT_EQ(machine->IsDamaged(), !paid);

    machine->SetPlayerAtMachine(false);
    EXPECT_EQ(heard.Take(), (Lines{"withdraw RemoveObject", "withdraw RepairObject"}));
    engine::DestroyImmediate(&machine->gameObject());
  }
}

// ---- The building's wear and maintenance ----

TEST_F(ClubRulesTest, WornClubAsksForMaintenanceAndAnnouncesItsRepair) {
  Save().OwnedClub = true;
  Save().Coins = 500;
  auto* maintenance = engine::GameObject::Create("Managers")->AddComponent<ClubMaintenanceManager>();
  maintenance->lifeTime = 2;
  maintenance->repairTime = 2;
  ClubMaintenanceManager::MaintenanceData option;
  option.price = 300;
  maintenance->maintenanceData = {option};
  auto* club = engine::GameObject::Create("Club")->AddComponent<GamingClub>();
  world.Step();
  club->opened = true;  // the building wears only while open
  heard.Take();

  world.RunFor(2.5);
  // With a lifeTime of 2, each report is half lower: 1 to 0.5 to 0 within the 2.5 seconds. Halves
  // are exact in binary, so the floats can be compared directly.
  EXPECT_EQ(heard.lifeSeen, (std::vector<float>{0.5f, 0.0f}));
  EXPECT_EQ(heard.Take(), (Lines{"show ClubMaintenance on", "notify Warning: Club maintenance required! 20s"}));
  // The action was stored during the start; Take dropped the lines of that time but leaves the
  // stored actions in place.
  ASSERT_TRUE(heard.Press(ClubButton::ClubMaintenance));
  EXPECT_EQ(heard.Take(), (Lines{"panel MaintenanceSelect on"}));

  heard.lifeSeen.clear();
  // 0 is the index in maintenanceData, so the option at 300 is chosen and 500 falls to 200.
  maintenance->Repair(0);
  EXPECT_EQ(heard.Take(), (Lines{"coins 200", "panel MaintenanceSelect off", "show ClubMaintenance off",
                                 "repair started club", "notify Info: Repairing Club, Please Wait... 2s"}));
  // Life climbs by the same halves, 0 to 0.5 to 1, over a repairTime of 2. The run goes on past
  // that, and the whole list is compared, so wear reported again within it would fail.
  world.RunFor(3.05);
  EXPECT_EQ(heard.lifeSeen, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(heard.Take(), (Lines{"notify Info: Club repaired 5s", "repair finished club"}));
}

// ---- Placement: the selection's controls and the placed object ----

class PlacementRulesTest : public ClubRulesTest {
 protected:
  void SetUp() override {
    placement = engine::GameObject::Create("Managers")->AddComponent<ObjectPlacement>();
    auto* preview = engine::GameObject::Create("Preview")->AddComponent<DummyMachine>();
    // The preview sits at the same category and item index as the template below, 0 and 0, since
    // SelectObject takes a single pair of indices for both.
    placement->dummyPlaceablesList = {{"Machines", {engine::Ref<DummyPlaceableBase>(preview)}}};
    ObjectPlacement::PlaceableTemplate item;
    item.name = "Arcade";
    item.price = 300;
    item.life = 7;
    // The function runs when the prefab is instantiated, not here. Price and life repeat the
    // template's numbers, so the 7 checked on the placed object does not tell which of the two it
    // came from.
    item.prefab = engine::Prefab("Arcade", [](engine::GameObject& root) {
      auto* placeable = root.AddComponent<PlaceableBase>();
      placeable->price = 300;
      placeable->life = 7;
    });
    placement->placeablesList = {{"Machines", {item}}};
    world.Step();
    heard.Take();
  }
  ObjectPlacement* placement = nullptr;
};

TEST_F(PlacementRulesTest, ChosenItemIsPlacedForItsPriceAndTheControlsGoBack) {
  Save().Coins = 1000;
  ASSERT_TRUE(heard.Press(ClubButton::ObjectPlacementMode));
  EXPECT_EQ(heard.Take(), (Lines{"panel ObjectSelection on", "show ObjectPlacementMode off"}));
  placement->SelectObject(0, 0);
  EXPECT_EQ(heard.Take(), (Lines{"show ExitObjectPlacementMode on", "panel ObjectSelection off",
                                 "show ObjectPlacementMode off", "show PlaceObject on"}));
  placement->hitNormal = engine::Vector3::up();  // aimed at level ground
  ASSERT_TRUE(heard.Press(ClubButton::PlaceObject));
  // The price goes first, 1000 less 300 leaving 700, then the object is announced, then the
  // controls return to their state before the selection.
  EXPECT_EQ(heard.Take(), (Lines{"coins 700", "placed", "show ExitObjectPlacementMode off", "show PlaceObject off",
                                 "panel ObjectSelection off", "show ObjectPlacementMode on"}));
  ASSERT_NE(heard.lastPlaced, nullptr);
  EXPECT_EQ(heard.lastPlaced->remainingLife, 7);
  ASSERT_EQ(Save().PlaceablesList.size(), 1u);
  EXPECT_EQ(Save().PlaceablesList[0].id, heard.lastPlaced->id);
}

TEST_F(PlacementRulesTest, ItemTheCoinsDoNotCoverShowsTheNotEnoughMoneyPanel) {
  // One coin short of 300: the refusal comes on selection already, before a preview exists.
  Save().Coins = 299;
  placement->SelectObject(0, 0);
  EXPECT_EQ(heard.Take(), (Lines{"panel NotEnoughMoney on"}));
  EXPECT_FALSE(heard.Press(ClubButton::ClockwiseRotation)) << "no preview was shown";
}

// ---- A customer's rent: one offer at a time ----

TEST_F(ClubRulesTest, RentOfferBelongsToTheLastCustomerWhoMadeIt) {
  auto* first = engine::GameObject::Create("First")->AddComponent<CustomerBehaviour>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<CustomerBehaviour>();
  first->ShowReceivePaymentButton(true);
  second->ShowReceivePaymentButton(true);
  EXPECT_EQ(heard.Take(),
            (Lines{"withdraw ReceiveRent", "offer ReceiveRent", "withdraw ReceiveRent", "offer ReceiveRent"}));
  // The first customer no longer holds the button, so hiding it must not take away the second's
  // offer.
  first->ShowReceivePaymentButton(false);
  EXPECT_EQ(heard.Take(), Lines{}) << "the second customer's offer stays";
  second->ShowReceivePaymentButton(false);
  EXPECT_EQ(heard.Take(), (Lines{"withdraw ReceiveRent"}));
}

TEST_F(ClubRulesTest, AFreshWorldDoesNotInheritTheRentOfferOfALiveOne) {
  auto* outside = engine::GameObject::Create("Outside")->AddComponent<CustomerBehaviour>();
  outside->ShowReceivePaymentButton(true);
  heard.Take();
  {
    engine::World fresh;
    // Declared after the world, so it is destroyed first and unsubscribes while that world's
    // events still exist.
    gc_test::ClubEventLog freshHeard;
    auto* customer = engine::GameObject::Create("Fresh")->AddComponent<CustomerBehaviour>();
    // This customer made no offer, yet a withdrawal is heard, since nobody in this world holds the
    // button. A holder shared between worlds would silence it.
    customer->ShowReceivePaymentButton(false);
    EXPECT_EQ(freshHeard.Take(), (Lines{"withdraw ReceiveRent"})) << "no other world's offer holds the button";
  }
  outside->ShowReceivePaymentButton(false);
  EXPECT_EQ(heard.Take(), (Lines{"withdraw ReceiveRent"})) << "the first world's offer is still its own";
}

// ---- The shift: its clock, the day's end and the two messages after it ----

TEST_F(ClubRulesTest, ShiftAnnouncesItsClockAndItsEnd) {
  std::vector<int> clock;
  ClubEvents::OnShiftClock.get().Add([&clock](int secondsLeft) { clock.push_back(secondsLeft); });
  auto* shift = engine::GameObject::Create("Shift")->AddComponent<ShiftManager>();
  shift->timeInMinutes = 1;
  // One minute is 60 seconds and the clock reports once a second from 59, so 59.5 seconds give 59
  // down to 1, which is 59 reports. Stopping at the half second keeps clear of a tick.
  world.RunFor(59.5);
  EXPECT_EQ(clock.size(), 59u);
  EXPECT_EQ(clock.front(), 59);
  EXPECT_EQ(heard.Take(), Lines{});
  world.RunFor(1.0);
  EXPECT_EQ(clock.back(), 0);
  world.RunFor(7.0);
  EXPECT_EQ(heard.Take(), (Lines{"day ended", std::string("notify ") + ShiftManager::kShiftEndedMessage + " 5s",
                                 std::string("notify ") + ShiftManager::kGoHomeMessage + " 60s"}));
}

}  // namespace
