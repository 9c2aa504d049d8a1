// The day's shift: the countdown on the HUD's timer, its end and the two messages after it.
#include "club/hud/CustomGameplayUI.h"
#include "club/shift/ShiftManager.h"
#include "engine/ui/Text.h"
#include "tests/club/ClubDayTest.h"

namespace {

// Starts a day of a chosen length and follows its countdown through the timer text, the shift's
// state and the logged notifications. The RunFor calls add up, so each check belongs to the total
// time since StartDay.
class ShiftTest : public gc_test::ClubDayTest {
 protected:
  engine::Text& Timer() const { return *ui->timerText; }
};

TEST_F(ShiftTest, FiveMinutesCountDownToTheEnd) {
  StartDay({.shiftMinutes = 5, .open = false}, {});
  auto* shift = ShiftManager::Instance();
  EXPECT_EQ(shift->reminingTimeInSeconds, 300);
  const std::string sceneText = config.hud.timerInitialText;
  world.RunFor(0.5);
  EXPECT_EQ(Timer().text, sceneText) << "the scene's text stays for the first second";
  // One full second has now passed: 300 - 1 = 299 s, shown as 04:59.
  world.RunFor(0.5);
  EXPECT_EQ(Timer().text, "04:59");
  world.RunFor(60.0);
  EXPECT_EQ(Timer().text, "03:59");
  // The total is 299.5 s. The text changes on whole seconds, so it still shows the last one and
  // the shift is not over.
  world.RunFor(238.5);
  EXPECT_EQ(Timer().text, "00:01");
  EXPECT_FALSE(shift->ShiftHasEnded());
  EXPECT_FALSE(log.Contains(ShiftManager::kShiftEndedMessage));
  world.RunFor(0.5);
  EXPECT_EQ(Timer().text, "00:00");
  EXPECT_TRUE(shift->ShiftHasEnded());
  EXPECT_EQ(Timer().color, engine::Color::red());
  EXPECT_TRUE(log.Contains(std::string("Notification: ") + ShiftManager::kShiftEndedMessage));
  EXPECT_EQ(ui->notificationText->color, engine::Color::green());

  // The second message comes about six seconds after the end: it is absent at 5.9 s and logged by
  // 6.1 s.
  world.RunFor(5.9);
  EXPECT_FALSE(log.Contains(ShiftManager::kGoHomeMessage));
  world.RunFor(0.2);
  EXPECT_TRUE(log.Contains(std::string("Notification: ") + ShiftManager::kGoHomeMessage));
  EXPECT_EQ(ui->notificationText->text, ShiftManager::kGoHomeMessage);
}

TEST_F(ShiftTest, ZeroMinutesEndOnTheFirstFrameAndKeepTheSceneText) {
  StartDay({.shiftMinutes = 0, .open = false}, {});
  EXPECT_TRUE(ShiftManager::Instance()->ShiftHasEnded());
  // With no second to count, the timer text is never written, though the end still turns it red.
  EXPECT_EQ(Timer().text, config.hud.timerInitialText);
  EXPECT_EQ(Timer().color, engine::Color::red());
  EXPECT_TRUE(log.Contains(ShiftManager::kShiftEndedMessage));
}

TEST_F(ShiftTest, RunsWhetherTheClubIsOpenOrNot) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "closed");
    // Each round starts its own day, so the manager is looked up again afterwards and not kept
    // from the round before.
    StartDay({.shiftMinutes = 1, .open = open}, {});
    world.RunFor(60.0);
    EXPECT_TRUE(ShiftManager::Instance()->ShiftHasEnded());
  }
}

}  // namespace
