// The coin balance at the ends of its range, through each way the club pays or is paid: it stops at the
// end instead of wrapping, and the file holds what memory holds, with a digest that loads.
#include <climits>
#include <functional>

#include "club/machines/Machine.h"
#include "tests/club/ClubDayTest.h"

namespace {

using State = CustomerBehaviour::State;

// Starts each case with the balance one coin below INT_MAX or right at INT_MIN, lets the club be
// paid or ask for money, and checks that the balance ends at the limit. Each table row gets its
// own day with one machine, acts on it, and passes the expected balance to a helper that compares
// memory with the file and then loads the scene again from that file.
class CoinRangeTest : public gc_test::ClubDayTest {
 protected:
  void ExpectSavedAndLoadable(int coins) {
    EXPECT_EQ(Save().Coins, coins);
    EXPECT_EQ(SaveFile()["Coins"], coins);
    // Cleared so that a reset warning found below can only come from the load that StartScene does
    // now.
    log.Clear();
    StartScene();
    EXPECT_FALSE(log.Contains(PelkoLabs::Tobok::Generic::TBK_SaveSystem::kResetWarning));
    EXPECT_EQ(Save().Coins, coins);
  }
};

TEST_F(CoinRangeTest, EachPathStopsAtTheEndOfTheRange) {
  struct Case {
    const char* path;
    int coins;
    int lifeTime;
    int remainingLife;
    std::function<void(Machine&)> act;
    int expected;
  };
  // INT_MAX - 1 has room for one more coin, so a larger payment has to end at INT_MAX. At INT_MIN
  // nothing can be subtracted without overflow, so both repairs must be refused and leave the
  // balance as it was.
  const Case cases[] = {
      {"rent", INT_MAX - 1, 10000, 10,
       [this](Machine&) {
         ASSERT_TRUE(RunUntilState(State::PayingPlayer, 20.0));
         world.RunFor(0.2);
         CustomerBehaviour* customer = OnlyCustomer();
         ASSERT_TRUE(customer);
         customer->ShowReceivePaymentButton(true);
         ASSERT_TRUE(player.Press("ReceiveRentButton"));
       },
       INT_MAX},
      {"refund", INT_MAX - 1, 10000, 10, [](Machine& m) { m.Remove(); }, INT_MAX},
      {"machine repair", INT_MIN, 10000, 0,
       [this](Machine& m) {
         m.SetPlayerAtMachine(true);
         ASSERT_TRUE(player.Press("RepairObjectButton"));
         EXPECT_TRUE(Visible("NotEnoughMoneyPanel"));
       },
       INT_MIN},
      {"building repair", INT_MIN, 1, 10,
       [this](Machine&) {
         world.RunFor(1.5);
         ASSERT_TRUE(ClubMaintenanceManager::Instance()->RepairRequired());
         ClubMaintenanceManager::Instance()->Repair(0);
         EXPECT_TRUE(Visible("NotEnoughMoneyPanel"));
       },
       INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    StartDay({.usage = {2, 3}, .wait = {20, 21}, .lifeTime = c.lifeTime, .coins = c.coins},
             {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = c.remainingLife}});
    Machine* machine = MachineWithId(0);
    ASSERT_TRUE(machine);
    c.act(*machine);
    world.Step();
    ExpectSavedAndLoadable(c.expected);
  }
}

}  // namespace
