// The HUD as the rules' listener: every control and panel the rules name has its widget, and what the
// rules offer, withdraw, show and say reaches the screen. Clicks run the buttons' click lists
// directly: some of the buttons sit in panels that are hidden here.
#include <string>

#include "club/ClubEvents.h"
#include "club/hud/CustomGameplayUI.h"
#include "content/club/ClubHud.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/club/ClubTestWorld.h"

namespace {

constexpr ClubButton kButtons[] = {
    ClubButton::PurchaseClub,
    ClubButton::ClubOpenClose,
    ClubButton::ObjectPlacementMode,
    ClubButton::CancelSelection,
    ClubButton::ExitObjectPlacementMode,
    ClubButton::PlaceObject,
    ClubButton::RemoveObject,
    ClubButton::RepairObject,
    ClubButton::ClockwiseRotation,
    ClubButton::AntiClockwiseRotation,
    ClubButton::ReceiveRent,
    ClubButton::ClubMaintenance,
};
constexpr ClubPanel kPanels[] = {ClubPanel::NotEnoughMoney, ClubPanel::ClubNameInput, ClubPanel::ObjectSelection,
                                 ClubPanel::MaintenanceSelect};

class HudListensTest : public gc_test::ClubTestWorld {
 protected:
  void SetUp() override {
    content::ClubHud::RegisterTemplates();
    ui = content::ClubHud::Build(config);
    world.Step();
  }
  content::ClubConfig config;
  CustomGameplayUI* ui = nullptr;
};

TEST_F(HudListensTest, OfferShowsTheButtonAndRunsItsActionUntilWithdrawn) {
  for (const ClubButton b : kButtons) {
    SCOPED_TRACE("button " + std::to_string(static_cast<int>(b)));
    engine::Button* button = ui->ButtonFor(b);
    ASSERT_NE(button, nullptr) << "every control the rules name has a widget";
    int presses = 0;
    ClubEvents::Withdraw(b);
    ClubEvents::Offer(b, [&presses] { ++presses; });
    EXPECT_TRUE(button->gameObject().activeSelf());
    button->onClick.Invoke();
    EXPECT_EQ(presses, 1);
    ClubEvents::Withdraw(b);
    EXPECT_FALSE(button->gameObject().activeSelf());
    button->onClick.Invoke();
    EXPECT_EQ(presses, 1) << "a withdrawn offer runs no more";

    // Bound: the action runs and the visibility is the rules' own to set.
    ClubEvents::Bind(b, [&presses] { ++presses; });
    EXPECT_FALSE(button->gameObject().activeSelf());
    button->onClick.Invoke();
    EXPECT_EQ(presses, 2);
    ClubEvents::Withdraw(b);
  }
}

TEST_F(HudListensTest, PanelsFollowTheRules) {
  for (const ClubPanel p : kPanels) {
    SCOPED_TRACE("panel " + std::to_string(static_cast<int>(p)));
    engine::GameObject* panel = ui->PanelFor(p);
    ASSERT_NE(panel, nullptr);
    ClubEvents::Show(p, true);
    EXPECT_TRUE(panel->activeSelf());
    ClubEvents::Show(p, false);
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(HudListensTest, NotificationLifeBarAndNameEntryReachTheScreen) {
  ClubEvents::Notify("Get inside your club", 5.0f, engine::Color::yellow());
  EXPECT_EQ(ui->notificationText->text, "Get inside your club");
  EXPECT_EQ(ui->notificationText->color, engine::Color::yellow());
  EXPECT_TRUE(ui->showingNotification);

  ClubEvents::OnClubLifeChanged.get().Invoke(0.25f);
  EXPECT_FLOAT_EQ(ui->clubLifeBarFillerImage->fillAmount(), 0.25f);

  std::string confirmed = "(none)";
  ClubEvents::OnClubNameEntryBound.get().Invoke([&confirmed](const std::string& name) { confirmed = name; });
  ui->clubNameInputField->SetText("Pixel Palace");
  ui->saveClubNameButton->onClick.Invoke();
  EXPECT_EQ(confirmed, "Pixel Palace");
}

TEST_F(HudListensTest, DestroyedHudHearsNoMore) {
  engine::DestroyImmediate(&ui->gameObject());
  // A listener left behind would reach freed widgets at the next announcement.
  EXPECT_EQ(ClubEvents::OnButtonOffered.get().Count(), 0);
  EXPECT_EQ(ClubEvents::OnPanelShown.get().Count(), 0);
  EXPECT_EQ(ClubEvents::OnNotification.get().Count(), 0);
}

}  // namespace
