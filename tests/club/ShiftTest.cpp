// The day's shift: the countdown on the HUD's timer, its end and the two messages after it.
#include "club/ClubEvents.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/shift/ShiftManager.h"
#include "engine/ui/Text.h"
#include "tests/club/ClubDayTest.h"
#include "tests/club/ClubTestWorld.h"

#include <string>
#include <vector>

namespace {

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
  world.RunFor(0.5);
  EXPECT_EQ(Timer().text, "04:59");
  world.RunFor(60.0);
  EXPECT_EQ(Timer().text, "03:59");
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

  world.RunFor(5.9);
  EXPECT_FALSE(log.Contains(ShiftManager::kGoHomeMessage));
  world.RunFor(0.2);
  EXPECT_TRUE(log.Contains(std::string("Notification: ") + ShiftManager::kGoHomeMessage));
  EXPECT_EQ(ui->notificationText->text, ShiftManager::kGoHomeMessage);
}

TEST_F(ShiftTest, ZeroMinutesEndOnTheFirstFrameAndKeepTheSceneText) {
  StartDay({.shiftMinutes = 0, .open = false}, {});
  EXPECT_TRUE(ShiftManager::Instance()->ShiftHasEnded());
  EXPECT_EQ(Timer().text, config.hud.timerInitialText);
  EXPECT_EQ(Timer().color, engine::Color::red());
  EXPECT_TRUE(log.Contains(ShiftManager::kShiftEndedMessage));
}

TEST_F(ShiftTest, RunsWhetherTheClubIsOpenOrNot) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "closed");
    StartDay({.shiftMinutes = 1, .open = open}, {});
    world.RunFor(60.0);
    EXPECT_TRUE(ShiftManager::Instance()->ShiftHasEnded());
  }
}

// The shift alone, with no HUD in the world: it announces its clock, its end and its two messages.
struct ShiftListener {
  void OnClock(int secondsLeft) { clock.push_back(secondsLeft); }
  void OnDayEnded() { ++daysEnded; }
  void OnNotification(const std::string& text, float seconds, engine::Color) {
    messages.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
  }
  std::vector<int> clock;
  int daysEnded = 0;
  std::vector<std::string> messages;
};

using ShiftWithoutHudTest = gc_test::ClubTestWorld;

TEST_F(ShiftWithoutHudTest, AnnouncesItsClockAndItsEnd) {
  ShiftListener heard;
  ClubEvents::OnShiftClock.get().Add(&heard, &ShiftListener::OnClock);
  ClubEvents::OnDayEnded.get().Add(&heard, &ShiftListener::OnDayEnded);
  ClubEvents::OnNotification.get().Add(&heard, &ShiftListener::OnNotification);
  auto* shift = engine::GameObject::Create("Shift")->AddComponent<ShiftManager>();
  shift->timeInMinutes = 1;
  world.RunFor(59.5);
  EXPECT_EQ(heard.clock.size(), 59u);
  EXPECT_EQ(heard.clock.front(), 59);
  EXPECT_EQ(heard.daysEnded, 0);
  world.RunFor(1.0);
  EXPECT_EQ(heard.clock.back(), 0);
  EXPECT_EQ(heard.daysEnded, 1);
  world.RunFor(7.0);
  EXPECT_EQ(heard.messages, (std::vector<std::string>{std::string(ShiftManager::kShiftEndedMessage) + " 5",
                                                std::string(ShiftManager::kGoHomeMessage) + " 60"}));
  EXPECT_EQ(engine::FindObjectOfType<CustomGameplayUI>(true), nullptr);
}

}  // namespace
