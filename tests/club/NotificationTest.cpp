// The HUD's notification line: one line at a time, replaced in place, sliding out on the first
// message's schedule.
#include "club/hud/CustomGameplayUI.h"
#include "content/club/ClubHud.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/club/ClubTestWorld.h"

using engine::Color;

namespace {

// Runs the HUD's notification line and coin display in simulated time, with no scene around them.
// SetUp registers the templates before Build uses them, then keeps the panel's resting height in
// restY, against which the tests judge whether the panel has slid back. The tests call
// ShowNotification or UpdateCoinsUI, advance the world, and read the panel height, text and flag.
class NotificationTest : public gc_test::ClubTestWorld {
 protected:
  void SetUp() override {
    content::ClubHud::RegisterTemplates();
    ui = content::ClubHud::Build(config);
    world.Step();  // first frame: the resting position is taken
    restY = ui->notificationPanelRect->anchoredPosition().y;
  }
  float PanelY() const { return ui->notificationPanelRect->anchoredPosition().y; }
  const std::string& Text() const { return ui->notificationText->text; }

  content::ClubConfig config;
  CustomGameplayUI* ui = nullptr;
  float restY = 0;
};

TEST_F(NotificationTest, SecondMessageReplacesTheFirstAndLeavesOnItsSchedule) {
  // If the resting and shown heights were equal, the height checks below would pass without any
  // movement.
  ASSERT_NE(restY, CustomGameplayUI::kNotificationShownY);
  ui->ShowNotification("First", 5.0f, Color::white());
  EXPECT_EQ(Text(), "First");
  EXPECT_TRUE(ui->showingNotification);
  world.RunFor(1.0);
  EXPECT_FLOAT_EQ(PanelY(), CustomGameplayUI::kNotificationShownY);

  ui->ShowNotification("Second", 5.0f, Color::yellow());
  EXPECT_EQ(Text(), "Second") << "replaced at once";
  EXPECT_EQ(ui->notificationText->color, Color::yellow());

  world.RunFor(3.9);  // 4.9 s after the first
  EXPECT_TRUE(ui->showingNotification);
  EXPECT_FLOAT_EQ(PanelY(), CustomGameplayUI::kNotificationShownY);
  world.RunFor(0.2);  // the first message's 5 seconds are up: the slide out begins
  EXPECT_FALSE(ui->showingNotification);
  // The flag drops when the slide starts, so the panel needs the whole animation time, plus 0.1 s
  // of slack, to be back at rest.
  world.RunFor(config.hud.notificationAnimationDuration + 0.1);
  EXPECT_FLOAT_EQ(PanelY(), restY);
  EXPECT_EQ(Text(), "Second");

  // The second message's own end (6 s after the first) moves nothing.
  world.RunFor(2.0);
  // The clock now stands at 7.2 s plus the slide's length, well past 1 + 5 = 6 s.
  EXPECT_FLOAT_EQ(PanelY(), restY);
}

TEST_F(NotificationTest, MessageAfterTheSlideOutBeganShowsAnewForItsOwnDuration) {
  ui->ShowNotification("Today's shift has been ended!", 5.0f, Color::green());
  world.RunFor(6.0);
  EXPECT_FALSE(ui->showingNotification);
  ui->ShowNotification("Close the club and go home!", 60.0f, Color::green());
  EXPECT_TRUE(ui->showingNotification);
  // On the first message's schedule the panel would be long gone; here it still has half a second
  // left.
  world.RunFor(59.5);
  EXPECT_FLOAT_EQ(PanelY(), CustomGameplayUI::kNotificationShownY);
  EXPECT_EQ(Text(), "Close the club and go home!");
  world.RunFor(0.6 + config.hud.notificationAnimationDuration);
  EXPECT_FALSE(ui->showingNotification);
  EXPECT_FLOAT_EQ(PanelY(), restY);
}

TEST_F(NotificationTest, EveryMessageIsLoggedAtInformationLevel) {
  // No frame runs between the two calls, so the first text is replaced at once, yet the log must
  // hold both.
  ui->ShowNotification("Purchase Club", 10.0f, Color::white());
  ui->ShowNotification("Get inside your club", 5.0f, Color::white());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Purchase Club"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Get inside your club"));
}

TEST_F(NotificationTest, CoinDisplayShowsTwoDigitsAndPulses) {
  Save().Coins = 7;
  ui->UpdateCoinsUI();
  EXPECT_EQ(ui->coinsText->text, "07");
  // The pulse rises and falls within these 60 frames, so its peak is caught by sampling each
  // frame; the tolerance allows for a peak that falls between two frames.
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    largest = std::max(largest, ui->coinsPanel->transform().localScale().x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.01f);
  EXPECT_FLOAT_EQ(ui->coinsPanel->transform().localScale().x, 1.0f);
  // Two digits is a minimum width: 7 is padded to 07, while 25000 is shown whole.
  Save().Coins = 25000;
  ui->UpdateCoinsUI();
  EXPECT_EQ(ui->coinsText->text, "25000");
}

}  // namespace
