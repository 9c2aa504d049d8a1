// The club building: wear while open, the dirt and the life bar, the paid maintenance and its look.
#include "club/hud/ClubFormat.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Image.h"
#include "tests/club/ClubDayTest.h"

namespace {

// The tests let the building wear or be repaired for a known time, then compare the manager's
// counter, the life bar, the dirt and the wall material. The helpers read the live scene, so they
// need a started day.
class MaintenanceTest : public gc_test::ClubDayTest {
 protected:
  void SetUp() override { day_ = content::ClubDayConfig::Load(); }

  // Looks the manager up on every call, so after a restart the tests reach the new scene's manager
  // and not the old one.
  ClubMaintenanceManager& Manager() const { return *ClubMaintenanceManager::Instance(); }
  float LifeBar() const { return ui->clubLifeBarFillerImage->fillAmount(); }
  // Reads the first decal only. Without decals it gives -1, outside the range of an alpha, so the
  // comparison fails.
  float DirtAlpha() const {
    const auto& decals = Manager().clubDirtSpriteRenderersArray;
    return decals.empty() ? -1.0f : decals.front()->color.a;
  }
  // A building without decals gives false, so a missing set of decals cannot pass as clean.
  bool AllDecalsAt(float alpha) const {
    for (const auto& d : Manager().clubDirtSpriteRenderersArray)
      if (std::fabs(d->color.a - alpha) > 1e-5f) return false;
    return !Manager().clubDirtSpriteRenderersArray.empty();
  }
  // The material every wall of the building shows, or null when they differ.
  std::shared_ptr<engine::Material> WallLook() const {
    // Materials are compared as shared objects, not by their properties. A wall with an equal copy
    // of the material would count as different.
    auto look = Manager().clubMesh->material();
    for (const auto& m : Manager().additionalClubMeshes)
      if (m->material() != look) return nullptr;
    return look;
  }
  std::shared_ptr<engine::Material> Option(int i) const { return Manager().maintenanceData.at(i).material; }

  // Serves as the expected side when the scene's options and decals are compared with the
  // configuration.
  content::ClubDayConfig day_;
};

TEST_F(MaintenanceTest, TheSceneHasTheDesignersOptionsDecalsAndAFreshBuilding) {
  StartDay({.lifeTime = 100, .open = false}, {});
  ASSERT_GE(day_.maintenance.options.size(), 3u);
  ASSERT_EQ(Manager().maintenanceData.size(), day_.maintenance.options.size());
  for (std::size_t i = 0; i < day_.maintenance.options.size(); ++i) {
    EXPECT_EQ(Manager().maintenanceData[i].price, day_.maintenance.options[i].price);
    EXPECT_TRUE(Manager().maintenanceData[i].renderTexture) << "each option shows its finish on its button";
  }
  EXPECT_EQ(Manager().clubDirtSpriteRenderersArray.size(), day_.maintenance.dirtDecals.size());
  EXPECT_GE(Manager().additionalClubMeshes.size(), 3u);
  EXPECT_EQ(WallLook(), Option(0)) << "before any maintenance the building wears option 0";
  EXPECT_TRUE(AllDecalsAt(0.0f));
  EXPECT_FLOAT_EQ(LifeBar(), config.hud.clubLifeInitialFill);
  EXPECT_FALSE(Visible("ClubMaintenanceButton"));
  // The counter holds the life that is left and counts down from lifeTime.
  EXPECT_EQ(Manager().timeCounter, 100);
}

TEST_F(MaintenanceTest, WearsOnlyWhileOpen) {
  struct Case {
    double closedFor;
    double warningAfter;
  };
  // Time spent closed is added to the time until the warning: 100 s of life and 30 s closed give
  // 130 s.
  for (const Case c : {Case{0, 100}, Case{30, 130}}) {
    SCOPED_TRACE("closed for " + std::to_string(c.closedFor) + " s");
    StartDay({.lifeTime = 100}, {});
    if (c.closedFor > 0) {
      world.RunFor(20.0);
      club->ToggleOpenClose();
      world.RunFor(c.closedFor);
      EXPECT_EQ(Manager().timeCounter, 80) << "no wear while closed";
      club->ToggleOpenClose();
      // After 20 s open and 30 s closed, 130 - 20 - 30 - 0.5 = 79.5 s remain, which stops half a
      // second before the warning is due.
      world.RunFor(c.warningAfter - 20.0 - c.closedFor - 0.5);
    } else {
      ASSERT_TRUE(world.RunUntil([this] { return Manager().timeCounter == 50; }, 51.0));
      // The world clock is read as the age of the day here, so this case relies on the day
      // starting near time zero.
      EXPECT_NEAR(world.time().time, 50.0, 0.1) << "one unit a second";
      EXPECT_FLOAT_EQ(LifeBar(), 0.5f);
      EXPECT_TRUE(AllDecalsAt(0.35f)) << "half worn: half the dirt of full wear (0.7)";
      world.RunFor(c.warningAfter - world.time().time - 0.5);
    }
    EXPECT_FALSE(Manager().RepairRequired());
    EXPECT_FALSE(log.Contains(ClubMaintenanceManager::kMaintenanceRequiredMessage));
    // One second crosses the end of life, from half a second before it to half a second after.
    world.RunFor(1.0);
    EXPECT_TRUE(Manager().RepairRequired());
    EXPECT_TRUE(log.Contains(std::string("Notification: ") + ClubMaintenanceManager::kMaintenanceRequiredMessage));
    EXPECT_EQ(ui->notificationText->color, engine::Color::red());
    EXPECT_TRUE(Visible("ClubMaintenanceButton"));
    EXPECT_FLOAT_EQ(LifeBar(), 0.0f);
    EXPECT_TRUE(AllDecalsAt(0.7f));
    // Without this the warning of the first case would still be in the log and fail the check that
    // the second case has none yet.
    log.Clear();
  }
}

TEST_F(MaintenanceTest, AClosedClubDoesNotWear) {
  StartDay({.lifeTime = 10, .open = false}, {});
  // Sixty seconds is six times the building's life, so even slow wear in a closed club would show.
  world.RunFor(60.0);
  EXPECT_EQ(Manager().timeCounter, 10);
  EXPECT_FALSE(Manager().RepairRequired());
  EXPECT_FLOAT_EQ(LifeBar(), 1.0f);
  EXPECT_TRUE(AllDecalsAt(0.0f));
}

TEST_F(MaintenanceTest, APaidRepairCleansTheBuildingAndGivesItTheChosenLook) {
  // The machine is there to attract customers. Without one, the check that nobody comes during the
  // repair would prove nothing.
  StartDay({.lifeTime = 5, .repairTime = 10}, {{.objectIndex = 0, .position = kMachineSpot, .remainingLife = 10}});
  world.RunFor(5.5);
  ASSERT_TRUE(Manager().RepairRequired());
  ASSERT_TRUE(player.Press("ClubMaintenanceButton"));
  ASSERT_TRUE(Visible("MaintenanceSelectPanel"));
  // Read just before paying, since the club was open until now and its coins may have changed.
  const int coins = Save().Coins;
  const int price = Manager().maintenanceData[2].price;
  // The option is found by the price written on its button, so the label must match
  // ClubFormat::Price.
  ASSERT_TRUE(player.PressLabelled(ClubFormat::Price(price)));
  const double paidAt = world.time().time;
  EXPECT_EQ(Save().Coins, coins - price);
  EXPECT_EQ(ui->coinsText->text, std::to_string(coins - price));
  EXPECT_FALSE(Visible("MaintenanceSelectPanel"));
  EXPECT_FALSE(Visible("ClubMaintenanceButton"));
  EXPECT_TRUE(log.Contains(std::string("Notification: ") + ClubMaintenanceManager::kRepairingMessage));
  EXPECT_EQ(WallLook(), Option(0)) << "the new look comes with the end of the repair";
  EXPECT_EQ(SaveFile()["Coins"], coins - price) << "saved when the price is taken";
  EXPECT_EQ(SaveFile()["ClubWallTextureIndex"], 2) << "with the look it pays for";

  world.RunFor(5.0);
  // Halfway through the ten seconds the bar is at 0.5 and the dirt at half of 0.7. One second of
  // repair is worth 0.1 of the bar and 0.07 of dirt, so the tolerances allow for being one second
  // off.
  EXPECT_NEAR(LifeBar(), 0.5f, 0.11f);
  EXPECT_NEAR(DirtAlpha(), 0.35f, 0.08f);
  EXPECT_TRUE(Customers().empty()) << "no customers while the building is repaired";
  ASSERT_TRUE(world.RunUntil([] { return !ClubMaintenanceManager::Instance()->RepairRequired(); }, 6.0));
  EXPECT_NEAR(world.time().time - paidAt, 10.0, 0.1);
  EXPECT_FLOAT_EQ(LifeBar(), 1.0f);
  EXPECT_TRUE(AllDecalsAt(0.0f));
  EXPECT_FALSE(log.Contains(ClubMaintenanceManager::kRepairedMessage));
  // The message follows about a second after the repair ends, so it is absent just before this run
  // and present after it.
  world.RunFor(1.05);
  EXPECT_TRUE(log.Contains(std::string("Notification: ") + ClubMaintenanceManager::kRepairedMessage));
  EXPECT_EQ(WallLook(), Option(2));
  auto file = SaveFile();
  EXPECT_EQ(file["ClubWallTextureIndex"], 2);
  EXPECT_EQ(file["Coins"], coins - price);
  EXPECT_EQ(Manager().timeCounter, 5) << "the wear starts anew";
  // The limit is one five-second customer check and half a second to spare.
  EXPECT_TRUE(world.RunUntil([] { return !ClubDayTest::Customers().empty(); }, 5.5))
      << "customers come again once the building is repaired";

  // The next session starts clean and at full life, with the look that was paid for.
  StartDay({.lifeTime = 5, .open = false}, {});
  // The new day names no look, so option 2 has to come from the save.
  EXPECT_EQ(WallLook(), Option(2));
  EXPECT_EQ(Manager().timeCounter, 5);
  EXPECT_FALSE(Manager().RepairRequired());
  EXPECT_TRUE(AllDecalsAt(0.0f));
}

TEST_F(MaintenanceTest, ARepairCutShortByAQuitComesBackWithTheLookPaidFor) {
  // No machine is placed, so no customer pays and the coins change only through the maintenance.
  StartDay({.lifeTime = 5, .repairTime = 10}, {});
  world.RunFor(5.5);
  ASSERT_TRUE(Manager().RepairRequired());
  ASSERT_TRUE(player.Press("ClubMaintenanceButton"));
  const int coins = Save().Coins;
  const int price = Manager().maintenanceData[1].price;
  ASSERT_TRUE(player.PressLabelled(ClubFormat::Price(price)));
  // Four of the ten seconds have passed, so the quit falls inside the repair.
  world.RunFor(4.0);
  ASSERT_TRUE(Manager().RepairRequired()) << "still repairing";

  StartScene();  // the game quit mid-repair and starts again
  EXPECT_EQ(WallLook(), Option(1));
  // The restarted game does not resume the repair: the building comes up clean and in its new look
  // at once.
  EXPECT_FALSE(Manager().RepairRequired());
  EXPECT_TRUE(AllDecalsAt(0.0f));
  EXPECT_EQ(Save().Coins, coins - price) << "paid once";
  EXPECT_EQ(Save().ClubWallTextureIndex, 1);
}

TEST_F(MaintenanceTest, AnOptionTheCoinsDoNotCoverIsRefused) {
  StartDay({.lifeTime = 1, .coins = 0}, {});
  world.RunFor(1.5);
  ASSERT_TRUE(Manager().RepairRequired());
  ASSERT_TRUE(player.Press("ClubMaintenanceButton"));
  const int price = Manager().maintenanceData[1].price;
  // Set only now because the price is read from the manager, which exists once the day has
  // started. One coin short is the closest balance that must be refused.
  Save().Coins = price - 1;
  // The press itself succeeds: an option that costs too much can still be pressed, and the refusal
  // comes as the money panel.
  ASSERT_TRUE(player.PressLabelled(ClubFormat::Price(price)));
  EXPECT_TRUE(Visible("NotEnoughMoneyPanel"));
  EXPECT_TRUE(Visible("MaintenanceSelectPanel")) << "the options stay open";
  EXPECT_EQ(Save().Coins, price - 1);
  world.RunFor(12.0);
  EXPECT_TRUE(Manager().RepairRequired());
  // RepairRequired stays true during a repair as well, so this second check is what tells a
  // refused repair from a running one.
  EXPECT_FALSE(Manager().IsRepairing());
}

}  // namespace
