// Customers: the visit's states, the rent and its rounding, turning back on the way in, the
// countdowns over the head, and closing the club while someone is inside.
#include <functional>

#include "club/customers/CustomerBehaviour.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/machines/Machine.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "tests/club/ClubDayTest.h"

namespace {

using State = CustomerBehaviour::State;

// Checks the rent formula on its own, then plays whole visits in a running club. A day starts with
// one machine, a customer spawns for it and goes through GoingTowardsMachine, UsingMachine,
// PayingPlayer and LeavingClub, while the tests watch the machine, the list of customers inside,
// the panels, the coins and the save file. The tests change the club between those states to see
// which changes still turn a customer back. State changes show up a frame or two after their
// cause, which is why many checks follow a world.Step().
TEST(CustomerRent, PlayTimeInMinutesTimesTheHourlyRentRoundedHalfToEven) {
  struct Case {
    float seconds;
    int rentPerHour;
    int rent;
  };
  // The rent is seconds / 60 * rentPerHour, so 45 s at 201 is 150.75 and gives 151. The three
  // halves belong together: 100.5, 301.5 and 502.5 must give 100, 302 and 502. Rounding halves up
  // would fail the first and last, rounding them down the middle one.
  const Case cases[] = {
      {30, 200, 100},  {45, 201, 151},  // 150.75
      {30, 201, 100},                   // 100.5: halves go to the even neighbour
      {90, 201, 302},                   // 301.5
      {150, 201, 502},                  // 502.5
      {15, 201, 50},                    // 50.25
      {0, 200, 0},     {59, 480, 472},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CustomerBehaviour::Rent(c.seconds, c.rentPerHour), c.rent) << c.seconds << " s at " << c.rentPerHour;
}

// Adds the two steps most visits share: a day with a single machine as id 0, and the collection of
// the rent through the HUD button.
class CustomerTest : public gc_test::ClubDayTest {
 protected:
  // Returns null when the machine was not built. An ASSERT cannot be used in a function that
  // returns a value, so callers have to assert the result themselves before using it.
  Machine* StartVisit(const Day& day) {
    StartDay(day, {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = 10}});
    Machine* machine = MachineWithId(0);
    EXPECT_NE(machine, nullptr);
    return machine;
  }
  // Collects the rent as the HUD offers it: the customer's trigger offers the button, the player presses it.
  void CollectRent(CustomerBehaviour& customer) {
    // The trigger's call is made directly, so the player need not walk up to the customer. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    customer.ShowReceivePaymentButton(true);
    ASSERT_TRUE(Visible("ReceiveRentButton"));
    ASSERT_TRUE(player.Press("ReceiveRentButton"));
  }
};

TEST_F(CustomerTest, AVisitPlaysPaysAndGoesHome) {
  Machine* machine = StartVisit({.usage = {30, 31}, .wait = {20, 21}});
  ASSERT_TRUE(machine);
  // Set before the customer plays, so that 30 s come to 30 / 60 * 201 = 100.5 and the payment also
  // covers the rounding of a half.
  machine->rentPerHour = 201;
  const int coins = Save().Coins;
  ASSERT_TRUE(world.RunUntil([] { return ClubDayTest::OnlyCustomer() != nullptr; }, 6.0));
  // Held as a Ref because the test outlives the customer: the Ref turns false once the object is
  // destroyed, which the last wait of this test relies on.
  engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
  world.Step();
  EXPECT_TRUE(machine->IsOccupied()) << "from the customer's first frame";
  EXPECT_EQ(customer->currentState, State::GoingTowardsMachine);
  // The ranges {30, 31} and {20, 21} leave one value each, the lower end, so the times are exact
  // and the waits below can be sized to them.
  EXPECT_FLOAT_EQ(customer->totalMachineUsageTime, 30.0f);
  EXPECT_FLOAT_EQ(customer->totalWaitTime, 20.0f);
  EXPECT_FALSE(customer->insideClub);
  EXPECT_EQ(InsideCount(), 0);

  ASSERT_TRUE(RunUntilState(State::UsingMachine, 20.0));
  EXPECT_TRUE(customer->insideClub);
  EXPECT_EQ(InsideCount(), 1);
  EXPECT_FALSE(machine->machineActionsTrigger->activeSelf()) << "no removal or repair while someone is there";
  // The display, the hand IK and the panel over the head are checked one frame after the state
  // changes.
  world.Step();
  EXPECT_TRUE(machine->displaying);
  EXPECT_TRUE(customer->enableIK);
  EXPECT_EQ(customer->transform().position(), machine->customerStandPoint->position());
  EXPECT_TRUE(customer->usageTimePanel->activeSelf());
  EXPECT_FALSE(customer->waitTimePanel->activeSelf());
  EXPECT_EQ(customer->remainingUsageTimeText->text, "00:30");

  // One second more than the 30 s of play. The finished visit costs the machine one use, from 10
  // to 9.
  ASSERT_TRUE(RunUntilState(State::PayingPlayer, 31.0));
  EXPECT_EQ(machine->remainingLife, 9);
  EXPECT_FALSE(machine->displaying);
  EXPECT_FALSE(customer->enableIK);
  world.Step();
  EXPECT_TRUE(customer->playerReceiveRentTrigger->activeSelf());
  EXPECT_TRUE(customer->waitTimePanel->activeSelf());
  EXPECT_FALSE(customer->usageTimePanel->activeSelf());
  // Three seconds of waiting give a message repeated every frame the chance to show up in the
  // count; they stay well inside the 20 s wait.
  world.RunFor(3.0);
  EXPECT_EQ(log.Count(CustomerBehaviour::kCollectRentMessage), 1) << "once per paying customer";
  EXPECT_EQ(customer->transform().position(), machine->customerWaitToPayRentPoint->position());

  CollectRent(*customer);
  EXPECT_EQ(Save().Coins, coins + 100) << "30 s at 201 an hour is 100.5, rounded to the even 100";
  EXPECT_EQ(ui->coinsText->text, std::to_string(coins + 100));
  EXPECT_EQ(SaveFile()["Coins"], coins + 100) << "collected rent is saved at once";
  EXPECT_FALSE(Visible("ReceiveRentButton"));
  // The press pays at once, but the visit ends in steps: the customer is in LeavingClub after the
  // next frame, and the machine is free and the inside list empty after the one that follows.
  world.Step();
  EXPECT_EQ(customer->currentState, State::LeavingClub);
  world.Step();
  EXPECT_FALSE(machine->IsOccupied());
  EXPECT_TRUE(machine->machineActionsTrigger->activeSelf());
  EXPECT_EQ(InsideCount(), 0);
  EXPECT_FALSE(customer->playerReceiveRentTrigger->activeSelf());
  ASSERT_TRUE(world.RunUntil([&] { return !customer; }, 20.0)) << "gone once back at its spawn point";
}

// Lets the 4 s wait run out without pressing the button, then tries to pay late.
TEST_F(CustomerTest, RentNotCollectedInTimeIsLost) {
  Machine* machine = StartVisit({.usage = {2, 3}, .wait = {4, 5}});
  ASSERT_TRUE(machine);
  const int coins = Save().Coins;
  ASSERT_TRUE(RunUntilState(State::PayingPlayer, 30.0));
  engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
  // About 0.2 s of the 4 s are left here: the text has no whole second to show, yet the customer
  // still has to be waiting.
  world.RunFor(3.8);
  EXPECT_EQ(customer->currentState, State::PayingPlayer) << "the wait has not run out";
  EXPECT_EQ(customer->remainingWaitTimeText->text, "00:00");
  ASSERT_TRUE(RunUntilState(State::LeavingClub, 0.5));
  EXPECT_FALSE(customer->waitTimePanel->activeSelf());
  // Once the customer is leaving, the call must neither add coins nor mark the payment as
  // received.
  customer->ClearPayment();  // too late
  EXPECT_EQ(Save().Coins, coins);
  EXPECT_FALSE(customer->paymentReceivedByPlayer);
}

TEST_F(CustomerTest, CustomersOnTheirWayInTurnBack) {
  struct Case {
    const char* name;
    std::function<void(gc_test::ClubDayTest&, Machine&)> happen;
  };
  // Each row triggers one reason to give up a visit. The shift and the building are switched by
  // their flags alone, so neither has to run its course first.
  const Case cases[] = {
      {"the club closes", [](gc_test::ClubDayTest&, Machine&) { GamingClub::Instance()->ToggleOpenClose(); }},
      {"the shift ends", [](gc_test::ClubDayTest&, Machine&) { ShiftManager::Instance()->shiftEnd = true; }},
      {"the building needs repair",
       [](gc_test::ClubDayTest&, Machine&) { ClubMaintenanceManager::Instance()->repairRequired = true; }},
      {"the machine is removed", [](gc_test::ClubDayTest&, Machine& m) { m.Remove(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine* machine = StartVisit({.usage = {30, 31}});
    ASSERT_TRUE(machine);
    // Coins and price are read before the event, because in the last row the machine is removed
    // and can no longer be asked for its price.
    const int coins = Save().Coins;
    const int price = machine->price;
    ASSERT_TRUE(world.RunUntil([] { return ClubDayTest::OnlyCustomer() != nullptr; }, 6.0));
    engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
    // One second of walking puts the customer on its way but not yet at the machine; the assert
    // below keeps the case from testing a customer who has already arrived.
    world.RunFor(1.0);
    ASSERT_EQ(customer->currentState, State::GoingTowardsMachine);
    const engine::Vector3 before = customer->transform().position();
    const float towardsMachine = engine::Vector3::Distance(before, kMachineSpot);

    c.happen(*this, *machine);
    // Two frames let the event reach the customer and the turn back take effect before the state
    // is read.
    world.Step();
    world.Step();
    EXPECT_EQ(customer->currentState, State::LeavingClub);
    EXPECT_FALSE(customer->insideClub);
    EXPECT_EQ(InsideCount(), 0) << "a customer turning back never counted as inside";
    world.RunFor(0.5);
    EXPECT_GT(engine::Vector3::Distance(customer->transform().position(), kMachineSpot), towardsMachine)
        << "walks away from the machine";
    // Looked up again instead of using the old pointer, which is stale after the removal. In the
    // other three rows the machine stays and must be free for the next customer; in the removal
    // row the lookup gives null and the refund is checked.
    if (Machine* still = MachineWithId(0)) {
      EXPECT_FALSE(still->IsOccupied());
    } else {
      EXPECT_EQ(Save().Coins, coins + price) << "a removed machine refunds its full price";
    }
    EXPECT_TRUE(world.RunUntil([&] { return !customer; }, 15.0)) << "back at its spawn point and gone";
  }
}

// Tries to close the club while a customer plays, while it pays, and after it has gone; only the
// last try may succeed.
TEST_F(CustomerTest, ClosingIsRefusedWhileACustomerIsInside) {
  Machine* machine = StartVisit({.usage = {6, 7}, .wait = {10, 11}});
  ASSERT_TRUE(machine);
  ASSERT_TRUE(RunUntilState(State::UsingMachine, 20.0));
  ASSERT_EQ(InsideCount(), 1);
  club->ToggleOpenClose();
  EXPECT_TRUE(club->opened);
  EXPECT_TRUE(log.Contains("Notification: Please wait, customers are still inside..."));
  // Inside, the customer finishes whatever happens to the club.
  ShiftManager::Instance()->shiftEnd = true;
  // The end of the shift turns back a customer on the way in, so a second of further play shows
  // that one already at the machine is left alone.
  world.RunFor(1.0);
  engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
  EXPECT_EQ(customer->currentState, State::UsingMachine);
  ASSERT_TRUE(RunUntilState(State::PayingPlayer, 7.0));
  // Without this the message of the first refusal would satisfy the check after the second try.
  log.Clear();
  club->ToggleOpenClose();
  EXPECT_TRUE(club->opened) << "a paying customer is inside too";
  EXPECT_TRUE(log.Contains("Please wait, customers are still inside..."));

  const int coins = Save().Coins;
  CollectRent(*customer);
  // The range {6, 7} gives 6 s of play, so the expected rent can be computed with the same
  // function the table test covers.
  EXPECT_EQ(Save().Coins, coins + CustomerBehaviour::Rent(6, machine->rentPerHour));
  // Gives the customer the frames it needs to leave the inside list; closing right after the
  // payment would still find it there.
  world.RunFor(0.1);
  EXPECT_EQ(InsideCount(), 0);
  club->ToggleOpenClose();
  EXPECT_FALSE(club->opened);
}

// A customer taken away mid-play leaves the list of those inside and frees its machine; one whose
// spawner went first has no list left to leave.
TEST_F(CustomerTest, ACustomerTakenAwayLeavesTheInsideListEvenAfterItsSpawner) {
  Machine* machine = StartVisit({.usage = {30, 31}, .wait = {10, 11}});
  ASSERT_TRUE(machine);
  ASSERT_TRUE(RunUntilState(State::UsingMachine, 20.0));
  ASSERT_EQ(InsideCount(), 1);
  // Destroy takes effect by the end of the next step, so the list and the machine are checked only
  // after it.
  engine::Destroy(&OnlyCustomer()->gameObject());
  world.Step();
  EXPECT_EQ(InsideCount(), 0);
  EXPECT_FALSE(machine->IsOccupied());

  // A new customer coming to the same machine also shows that the first one really gave it up.
  ASSERT_TRUE(world.RunUntil([] { return ClubDayTest::OnlyCustomer() != nullptr; }, 6.0)) << "the next customer";
  ASSERT_TRUE(RunUntilState(State::UsingMachine, 20.0));
  ASSERT_EQ(InsideCount(), 1);
  // The spawner owns the inside list, so it goes first and gets its own frame. The customer
  // destroyed next must still free the machine without a spawner to report to.
  engine::Destroy(&CustomerSpawnManager::Instance()->gameObject());
  world.Step();
  engine::Destroy(&OnlyCustomer()->gameObject());
  world.Step();
  EXPECT_EQ(Customers().size(), 0u);
  EXPECT_FALSE(machine->IsOccupied());
}

// Starts at a full minute so that the carry shows: 60 s read 01:00 and not 00:60, and 30 s later
// the text is 00:30.
TEST_F(CustomerTest, CountdownsShowWholeMinutesAndSeconds) {
  Machine* machine = StartVisit({.usage = {60, 61}, .wait = {30, 31}});
  ASSERT_TRUE(machine);
  ASSERT_TRUE(RunUntilState(State::UsingMachine, 20.0));
  engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
  world.Step();
  EXPECT_EQ(customer->remainingUsageTimeText->text, "01:00");
  world.RunFor(30.0);
  EXPECT_EQ(customer->remainingUsageTimeText->text, "00:30");
  ASSERT_TRUE(RunUntilState(State::PayingPlayer, 31.0));
  world.Step();
  EXPECT_EQ(customer->remainingWaitTimeText->text, "00:30");
  // The panels face away from the camera, level.
  const engine::Vector3 forward = customer->myCanvasObj->transform().forward();
  // The direction from the camera to the panel with its height removed. Both vectors have length
  // one, so a dot product of 1 means that the panel's forward points exactly along it.
  engine::Vector3 away = customer->myCanvasObj->transform().position() - engine::Camera::main()->transform().position();
  away.y = 0;
  away.Normalize();
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  EXPECT_NEAR(engine::Vector3::Dot(forward, away), 1.0f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(CustomerTest, EveryLookCarriesItsCountdownsOverItsHead) {
  // With the club closed and no machine placed, the customers made below are not sent on a visit.
  StartDay({.open = false}, {});
  const auto& templates = CustomerSpawnManager::Instance()->customersPrefabsList;
  ASSERT_GE(templates.size(), 3u);
  std::vector<engine::Ref<CustomerBehaviour>> customers;
  for (const auto& t : templates)
    customers.emplace_back(
        engine::Instantiate(t, {2, 0, 4}, engine::Quaternion::identity())->GetComponent<CustomerBehaviour>());
  world.Step();
  // A negative height means that no head has been measured yet, so the first customer is compared
  // with nothing.
  float lastHeight = -1.0f;
  bool heightsDiffer = false;
  for (auto& customer : customers) {
    ASSERT_TRUE(customer);
    ASSERT_TRUE(customer->animator);
    engine::Transform* head = customer->animator->GetBoneTransform(engine::HumanBodyBones::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(customer->myCanvasObj->transform().parent(), head) << "the panels follow the head";
    EXPECT_GT(customer->myCanvasObj->transform().position().y, head->position().y);
    EXPECT_TRUE(customer->usageTimePanel && customer->waitTimePanel);
    EXPECT_FALSE(customer->usageTimePanel->activeSelf());
    EXPECT_FALSE(customer->waitTimePanel->activeSelf());
    EXPECT_FALSE(customer->playerReceiveRentTrigger->activeSelf());
    // Compares each head with the one before it; a single pair more than 0.01 apart is enough, so
    // some looks may share a height.
    if (lastHeight >= 0 && std::fabs(head->position().y - lastHeight) > 0.01f) heightsDiffer = true;
    lastHeight = head->position().y;
  }
  EXPECT_TRUE(heightsDiffer) << "the looks differ in build";
}

}  // namespace

namespace {

// Uses the machine of objectIndex 1, whose customerWillSit is set, and follows the hips: they must
// drop for play and rise again for the payment.
TEST_F(CustomerTest, SitsToPlayAtASeatAndStandsUpToPay) {
  StartDay({.usage = {3, 4}, .wait = {5, 6}}, {{.objectIndex = 1, .position = kMachineSpot, .remainingLife = 10}});
  Machine* seat = MachineWithId(0);
  ASSERT_TRUE(seat && seat->customerWillSit);
  ASSERT_TRUE(world.RunUntil([] { return ClubDayTest::OnlyCustomer() != nullptr; }, 6.0));
  engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
  world.RunFor(0.5);
  engine::Transform* hips = customer->animator->GetBoneTransform(engine::HumanBodyBones::Hips);
  // Measured while the customer walks in, since the seated and the final height are judged against
  // this one. The walk moves the hips slightly, hence the tolerance at the end.
  const float standing = hips->localPosition().y;
  ASSERT_TRUE(RunUntilState(State::UsingMachine, 20.0));
  world.RunFor(0.5);
  EXPECT_TRUE(customer->animator->GetBool(CustomerBehaviour::kSitParameter));
  EXPECT_LT(hips->localPosition().y, standing - 0.2f) << "seated";
  ASSERT_TRUE(RunUntilState(State::PayingPlayer, 5.0));
  world.RunFor(0.2);
  EXPECT_FALSE(customer->animator->GetBool(CustomerBehaviour::kSitParameter));
  EXPECT_NEAR(hips->localPosition().y, standing, 0.035f) << "standing again (walking bobs a little)";
}

}  // namespace

namespace {

// In the window the customer's hands rest on the controls; headless nobody sees them, and the
// hands are left where the body carries them.
TEST_F(CustomerTest, HandsReachTheControlsOnlyWhenTheClubIsDrawn) {
  StartDay({.usage = {30, 31}}, {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = 10}});
  Machine* machine = MachineWithId(0);
  ASSERT_TRUE(machine);
  ASSERT_TRUE(world.RunUntil([] { return ClubDayTest::OnlyCustomer() != nullptr; }, 6.0));
  engine::Ref<CustomerBehaviour> customer = OnlyCustomer();
  // Made when the machine asked for its first customer.
  ASSERT_TRUE(machine->leftHandIkPoint && machine->rightHandIkPoint);
  ASSERT_TRUE(RunUntilState(State::UsingMachine, 20.0));
  world.RunFor(0.5);
  auto* animator = customer->animator.get();
  // World distance between a hand bone and its point on the machine; near zero means the IK has
  // pulled the hand there.
  auto gap = [&](engine::HumanBodyBones hand, const engine::Transform& point) {
    return engine::Vector3::Distance(animator->GetBoneTransform(hand)->position(), point.position());
  };
  EXPECT_GT(gap(engine::HumanBodyBones::LeftHand, *machine->leftHandIkPoint), 0.01f) << "headless: no IK";
  // An empty render callback is enough for the world to count as drawn, and a single frame then
  // brings both hands onto their points.
  world.onRender = [] {};
  world.Step();
  EXPECT_LT(gap(engine::HumanBodyBones::LeftHand, *machine->leftHandIkPoint), 1e-3f);
  EXPECT_LT(gap(engine::HumanBodyBones::RightHand, *machine->rightHandIkPoint), 1e-3f);
  world.onRender = nullptr;
}

}  // namespace
