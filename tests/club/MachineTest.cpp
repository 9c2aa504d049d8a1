// Machines: wear by use, damage, paid repairs, and when a machine asks for customers.
#include "club/machines/Machine.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/ui/Button.h"
#include "tests/club/ClubDayTest.h"

namespace {

using State = CustomerBehaviour::State;

// Each test starts a day from given placeables, lets game time run and compares up to three views
// of a machine: the live object, the save file and the screen. The helpers cover starting, reading
// the saved life and pressing repair.
class MachineTest : public gc_test::ClubDayTest {
 protected:
  // The only placeable gets id 0. A missing machine fails here without ending the test and comes
  // back as null, so callers assert the result before using it. Only the remaining life is set,
  // not the full life.
  Machine* StartWithOneMachine(const Day& day, int remainingLife, int objectIndex = 0) {
    StartDay(day, {{.objectIndex = objectIndex, .position = kMachineSpot, .remainingLife = remainingLife}});
    Machine* machine = MachineWithId(0);
    EXPECT_NE(machine, nullptr);
    return machine;
  }
  // Reads the save file anew on each call. A missing id gives -1000, which no test expects, so a
  // lost entry cannot pass for a machine with 0 life.
  int SavedLife(int id) {
    auto file = SaveFile();
    for (const auto& entry : file["PlaceablesList"])
      if (entry["id"] == id) return entry["remainingLife"].get<int>();
    return -1000;
  }
  // Offers the repair through the machine's own button wiring and presses it.
  void PressRepair(Machine& machine) {
    // The player is left standing at the machine afterwards. Later checks of the repair button
    // therefore depend on the machine's state and not on the player having walked away.
    machine.SetPlayerAtMachine(true);
    ASSERT_TRUE(Visible("RepairObjectButton"));
    ASSERT_TRUE(player.Press("RepairObjectButton"));
  }
};

TEST_F(MachineTest, LifeThreeIsDamagedAtTheEndOfTheThirdUseAndTakesNoOneUntilRepaired) {
  Machine* machine = StartWithOneMachine({}, 3);
  ASSERT_TRUE(machine);
  // A repair refills to life, which StartDay was not given. Setting it to 3 here is what makes the
  // repaired machine end at 3 below.
  machine->life = 3;
  // Remaining life goes 2, 1, 0 over the three uses, and only the last one leaves the machine
  // damaged.
  for (int use = 1; use <= 3; ++use) {
    SCOPED_TRACE("use " + std::to_string(use));
    ASSERT_TRUE(RunUntilState(State::UsingMachine, 30.0));
    EXPECT_FALSE(machine->IsDamaged()) << "damage is decided when a use ends";
    EXPECT_TRUE(machine->IsOccupied());
    ASSERT_TRUE(RunUntilState(State::PayingPlayer, 10.0));
    engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
    EXPECT_EQ(machine->remainingLife, 3 - use);
    EXPECT_EQ(SavedLife(0), 3 - use) << "every finished use is saved";
    EXPECT_EQ(machine->IsDamaged(), use == 3);
    // The reference turns false once the customer is destroyed. Waiting for that keeps the next
    // round from matching the customer of this one.
    ASSERT_TRUE(world.RunUntil([&] { return !customer; }, 20.0)) << "the customer goes home";
  }
  EXPECT_TRUE(machine->repairWarningUIObj->activeSelf());
  EXPECT_FALSE(machine->IsOccupied());

  // No customer comes for a damaged machine, however long the club stays open.
  int customersSeen = 0;
  // The condition never becomes true, so this runs the full 30 seconds and uses the condition only
  // to look at the customers. The sum counts the same customer again at each look, so only zero
  // has a meaning.
  world.RunUntil(
      [&] {
        customersSeen += static_cast<int>(Customers().size());
        return false;
      },
      30.0);
  EXPECT_EQ(customersSeen, 0);
  EXPECT_EQ(log.Count(Machine::kDamagedMessage), 1) << "one message for one damaged machine";

  PressRepair(*machine);
  EXPECT_TRUE(machine->repairing);
  // The extra tenth of a second carries the clock past the end of the repair.
  world.RunFor(machine->repairDuration + 0.1);
  EXPECT_FALSE(machine->IsDamaged());
  EXPECT_EQ(machine->remainingLife, 3);
  EXPECT_EQ(SavedLife(0), 3);
  EXPECT_TRUE(world.RunUntil([] { return !ClubDayTest::Customers().empty(); }, Machine::kCustomerCheckInterval + 0.5))
      << "customers come again once it works";
}

TEST_F(MachineTest, RepairIsPaidUpFrontAndSavedWithItsPrice) {
  // The three balances lie around the price: one coin short is refused, the exact price is enough
  // and leaves 0, and one coin more leaves 1.
  struct Case {
    int coinsAboveCost;
    bool repaired;
  };
  for (const Case c : {Case{-1, false}, Case{0, true}, Case{1, true}}) {
    SCOPED_TRACE("coins - repairCost = " + std::to_string(c.coinsAboveCost));
    const int cost = config.categories[0].objectsList[0].repairCost;
    // The club is closed, so no customer pays and the coins can change only through the repair.
    Machine* machine = StartWithOneMachine({.coins = cost + c.coinsAboveCost, .open = false}, 0);
    ASSERT_TRUE(machine);
    EXPECT_TRUE(machine->IsDamaged()) << "saved without life left";
    EXPECT_TRUE(machine->repairWarningUIObj->activeSelf());
    EXPECT_FALSE(Visible("NotEnoughMoneyPanel"));
    PressRepair(*machine);
    if (!c.repaired) {
      EXPECT_TRUE(Visible("NotEnoughMoneyPanel"));
      EXPECT_EQ(Save().Coins, cost - 1);
      EXPECT_FALSE(machine->repairing);
      EXPECT_TRUE(Visible("RepairObjectButton")) << "the offer stands";
      // The checks below describe a running repair, which the refused case does not have.
      continue;
    }
    EXPECT_EQ(Save().Coins, c.coinsAboveCost);
    EXPECT_EQ(ui->coinsText->text, c.coinsAboveCost == 0 ? "00" : "01");
    EXPECT_FALSE(Visible("RepairObjectButton")) << "no second repair while one runs";
    EXPECT_FALSE(machine->repairWarningUIObj->activeSelf());
    EXPECT_TRUE(machine->repairingUIObj->activeSelf());
    EXPECT_EQ(SaveFile()["Coins"], c.coinsAboveCost) << "saved when the price is taken";
    // For the length of the repair the file and the live machine differ on purpose: the file
    // already holds full life, the machine still 0. Saving the price without the life would lose a
    // paid repair on a quit.
    EXPECT_EQ(SavedLife(0), machine->life) << "with the repair it pays for";
    EXPECT_EQ(machine->remainingLife, 0) << "in the club the repair still runs";

    // The two runs bracket the end of the repair, 0.2 s before it and 0.1 s after it.
    world.RunFor(machine->repairDuration - 0.2);
    EXPECT_TRUE(machine->repairing);
    world.RunFor(0.3);
    EXPECT_FALSE(machine->repairing);
    EXPECT_FALSE(machine->IsDamaged());
    EXPECT_FALSE(machine->repairingUIObj->activeSelf());
    EXPECT_EQ(machine->remainingLife, machine->life);
    EXPECT_EQ(SavedLife(0), machine->life);
    EXPECT_EQ(SaveFile()["Coins"], c.coinsAboveCost);
  }
}

TEST_F(MachineTest, ARepairCutShortByAQuitComesBackDoneAndPaidOnce) {
  const int cost = config.categories[0].objectsList[0].repairCost;
  // The 50 coins left over tell the mistakes apart: a refund would show the price plus 50, and a
  // second charge would not leave 50.
  Machine* machine = StartWithOneMachine({.coins = cost + 50, .open = false}, 0);
  ASSERT_TRUE(machine);
  PressRepair(*machine);
  ASSERT_TRUE(machine->repairing);
  world.RunFor(machine->repairDuration / 2.0);
  ASSERT_TRUE(machine->repairing);

  // StartScene is used instead of StartDay, so the scene comes up from the save the repair left
  // behind. The old machine pointer belongs to the earlier scene and is looked up again before
  // use.
  StartScene();  // the game quit mid-repair and starts again
  machine = MachineWithId(0);
  ASSERT_TRUE(machine);
  EXPECT_FALSE(machine->IsDamaged());
  EXPECT_FALSE(machine->repairing);
  EXPECT_EQ(machine->remainingLife, machine->life);
  EXPECT_EQ(Save().Coins, 50) << "the price is taken once, never refunded nor taken again";
  machine->SetPlayerAtMachine(true);
  EXPECT_FALSE(Visible("RepairObjectButton")) << "nothing left to repair";
}

TEST_F(MachineTest, ADamagedMachineShowsItsMessageTenSecondsLater) {
  // Two damaged machines and a working one: a count of 2 shows that the messages are not merged
  // and that the working machine posts none.
  StartDay({.open = false}, {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = 0},
                             {.objectIndex = 2, .position = {-8, 0, 3}, .remainingLife = 0},
                             {.objectIndex = 1, .position = {-8, 0, -3}, .remainingLife = 4}});
  // Checked at 9.8 s and 10.2 s, which pins the delay to ten seconds within 0.2 s.
  world.RunFor(9.8);
  EXPECT_FALSE(log.Contains(Machine::kDamagedMessage));
  world.RunFor(0.4);
  EXPECT_EQ(log.Count(Machine::kDamagedMessage), 2) << "each damaged machine posts its own";
  EXPECT_EQ(ui->notificationText->color, engine::Color::red());
}

TEST_F(MachineTest, TheRepairButtonIsOfferedOnlyForADamagedMachineNotBeingRepaired) {
  StartDay({.open = false}, {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = 5},
                             {.objectIndex = 0, .position = {-8, 0, 3}, .remainingLife = 0}});
  Machine* working = MachineWithId(0);
  Machine* damaged = MachineWithId(1);
  ASSERT_TRUE(working && damaged);
  working->SetPlayerAtMachine(true);
  EXPECT_TRUE(Visible("RemoveObjectButton"));
  EXPECT_FALSE(Visible("RepairObjectButton"));
  // The player leaves the working machine before reaching the damaged one, because both machines
  // use the same buttons on the screen.
  working->SetPlayerAtMachine(false);
  EXPECT_FALSE(Visible("RemoveObjectButton"));
  damaged->SetPlayerAtMachine(true);
  EXPECT_TRUE(Visible("RepairObjectButton"));
  ASSERT_TRUE(player.Press("RepairObjectButton"));
  // The button is asked for directly while the repair runs, so the machine itself has to refuse
  // it.
  damaged->SetRepairButtonState(true);
  EXPECT_FALSE(Visible("RepairObjectButton")) << "a repair is running";
}

TEST_F(MachineTest, NoCustomerIsAskedForWhenTheClubCannotTakeOne) {
  struct Case {
    const char* name;
    Day day;
  };
  // Each case names a single reason and leaves the other fields at their defaults, so a failure
  // points to the condition that let a customer in.
  const Case cases[] = {
      {"club closed", {.open = false}},
      {"shift ended", {.shiftMinutes = 0}},
      {"building needs repair", {.lifeTime = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDay(c.day, {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = 5}});
    int customersSeen = 0;
    // Runs for three check intervals and a little more, so the machine has several chances to ask.
    // As above, the condition only samples and never ends the run.
    world.RunUntil(
        [&] {
          customersSeen += static_cast<int>(Customers().size());
          return false;
        },
        3 * Machine::kCustomerCheckInterval + 0.5);
    EXPECT_EQ(customersSeen, 0);
  }
}

TEST_F(MachineTest, AFreeWorkingMachineOfAnOpenClubAsksEveryFiveSeconds) {
  StartDay({}, {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = 5}});
  // The first request must fall between 0.2 s before and 0.2 s after the first interval.
  world.RunFor(Machine::kCustomerCheckInterval - 0.2);
  EXPECT_TRUE(Customers().empty());
  world.RunFor(0.4);
  ASSERT_EQ(Customers().size(), 1u);
  world.RunFor(Machine::kCustomerCheckInterval);
  EXPECT_EQ(Customers().size(), 1u) << "an occupied machine asks for no second customer";
}

// A machine's screens and its controller in hand are made the first time it is played, not with the
// machine: while a customer plays, one screen shows and the controller is in hand; afterwards no
// screen shows and the controller lies back in its place.
class MachinePlayPartsTest : public MachineTest, public ::testing::WithParamInterface<int> {};

TEST_P(MachinePlayPartsTest, OneScreenAndTheControllerInHandShowOnlyWhilePlayed) {
  // The parameter is the object index of the model. A life of 10 keeps the machine from being
  // damaged by the single use played here.
  Machine* machine = StartWithOneMachine({}, 10, GetParam());
  ASSERT_TRUE(machine);
  const auto screensShown = [machine] {
    int shown = 0;
    // An entry may be null and is then not counted. activeInHierarchy also leaves out a screen
    // whose parent is hidden.
    for (const auto& screen : machine->displayObjArray) shown += screen && screen->activeInHierarchy() ? 1 : 0;
    return shown;
  };
  const auto inHand = [machine] { return machine->controllerInHandObj && machine->controllerInHandObj->activeInHierarchy(); };
  // The resting controller is a part of the machine's own mesh: one part more is drawn while it rests.
  const auto* drawn = machine->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(drawn && drawn->sharedMesh);
  // This count is the reference for all later ones, so it has to be taken before the first play.
  const int partsAtRest = drawn->sharedMesh->subMeshCount();
  // A machine with a controller draws one part less in play, while one without a controller draws
  // the same number throughout.
  const int partsInPlay = partsAtRest - (machine->haveController ? 1 : 0);
  // Each call is also a check: the mesh must have its full number of parts exactly when the
  // controller rests or the machine has none. Only then is the resting state returned.
  const auto resting = [machine, drawn, partsAtRest] {
    const bool isResting = machine->IsControllerResting();
    EXPECT_EQ(drawn->sharedMesh->subMeshCount() == partsAtRest, isResting || !machine->haveController);
    return isResting;
  };
  EXPECT_EQ(screensShown(), 0);
  EXPECT_FALSE(inHand());
  EXPECT_EQ(resting(), machine->haveController);

  ASSERT_TRUE(RunUntilState(State::UsingMachine, 30.0));
  world.Step();
  EXPECT_FALSE(machine->displayObjArray.empty());
  EXPECT_EQ(screensShown(), 1);
  EXPECT_EQ(inHand(), machine->haveController);
  EXPECT_FALSE(resting());
  EXPECT_EQ(drawn->sharedMesh->subMeshCount(), partsInPlay);

  ASSERT_TRUE(RunUntilState(State::PayingPlayer, 10.0));
  EXPECT_EQ(screensShown(), 0);
  EXPECT_FALSE(inHand());
  EXPECT_EQ(resting(), machine->haveController);
}

// The arcade cabinet has no controller; the console sofa and the VR station have one.
INSTANTIATE_TEST_SUITE_P(Models, MachinePlayPartsTest, ::testing::Values(0, 3, 4));

}  // namespace
