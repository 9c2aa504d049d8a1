// The modal dialog: one at a time in request order, each button runs only its own callback, the
// backdrop takes presses meant for what lies below.
#include "content/menus/MenuServices.h"
#include "tests/screens/MenuFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Controllers::AlertButton;

namespace gc_screens_test {
namespace {

class AlertDialogTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open("MainMenu");
  }
};

TEST_F(AlertDialogTest, RequestsShowOneAtATimeInOrder) {
  AlertDialog::ShowDismiss("First", "one");
  AlertDialog::ShowDismiss("Second", "two");
  world.Step();
  EXPECT_EQ(TextOf("DialogTitle"), "First");
  EXPECT_EQ(TextOf("DialogMessage"), "one");
  EXPECT_FALSE(Shown("DialogButton2")) << "a dismiss dialog has one button";
  ASSERT_TRUE(player.PressLabelled("Ok"));
  EXPECT_EQ(TextOf("DialogTitle"), "Second");
  ASSERT_TRUE(player.PressLabelled("Ok"));
  EXPECT_FALSE(Shown("DialogPanel"));
  EXPECT_FALSE(AlertDialog::IsOpen());
}

TEST_F(AlertDialogTest, OnlyThePressedButtonRunsItsCallback) {
  struct Case {
    const char* press;
    int confirmed;
  };
  for (const Case& c : {Case{"Purchase", 1}, Case{"Cancel", 0}}) {
    int confirmed = 0;
    AlertDialog::Show("Confirm your purchase", "Do you want to buy it?",
                      {{"Purchase", [&] { ++confirmed; }, false}, {"Cancel", nullptr, true}});
    world.Step();
    ASSERT_TRUE(player.PressLabelled(c.press)) << c.press;
    EXPECT_EQ(confirmed, c.confirmed) << c.press;
    EXPECT_FALSE(AlertDialog::IsOpen()) << c.press;
  }
}

TEST_F(AlertDialogTest, TheBackdropTakesPressesMeantForTheScreenBelow) {
  AlertDialog::ShowDismiss("Blocking", "press nothing below");
  world.Step();
  // The settings button lies outside the dialog's window, under its backdrop.
  ASSERT_TRUE(player.Press("SettingsButton"));
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_TRUE(AlertDialog::IsOpen());
  ASSERT_TRUE(player.PressLabelled("Ok"));
  ASSERT_TRUE(player.Press("SettingsButton"));
  EXPECT_TRUE(Shown("SettingsPanel"));
}

TEST_F(AlertDialogTest, ACallbackMayOpenTheNextDialog) {
  AlertDialog::Show("Confirm", "buy?", {{"Purchase", [] { AlertDialog::ShowDismiss("Item Purchased", "done"); }, false},
                                        {"Cancel", nullptr, true}});
  world.Step();
  ASSERT_TRUE(player.PressLabelled("Purchase"));
  EXPECT_TRUE(Shown("DialogPanel"));
  EXPECT_EQ(TextOf("DialogTitle"), "Item Purchased");
}

}  // namespace
}  // namespace gc_screens_test
