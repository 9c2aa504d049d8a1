/*
 * Connects the club's events to the HUD's widgets. Awake subscribes the handlers and OnDestroy
 * removes them; in between, an event names a button or panel by enumerator, ButtonFor or PanelFor
 * finds the widget, and a ClubWidgets helper acts on it. Start hides the widgets that wait for an
 * event, draws the first coin count and builds the maintenance buttons. Notifications from events
 * and warnings from the save system share one panel, and showingNotification keeps a second
 * slide-in from starting while HideNotification is waiting.
 */
#include "club/hud/CustomGameplayUI.h"

#include "club/ClubEvents.h"
#include "club/ClubWidgets.h"
#include "club/hud/ClubFormat.h"
#include "club/hud/MaintenanceSelectButton.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/shared/Utilities.h"

using PelkoLabs::Tobok::Generic::SaveData;

CustomGameplayUI* CustomGameplayUI::Instance() { return engine::SceneInstance<CustomGameplayUI>::Get(); }

// Each Add here is matched in OnDestroy by a Remove naming the same event and method. A new
// subscription needs both lines, or the event could still call this HUD after it is destroyed.
void CustomGameplayUI::Awake() {
  ClubEvents::OnNotification.get().Add(this, &CustomGameplayUI::ShowNotification);
  ClubEvents::OnShiftClock.get().Add(this, &CustomGameplayUI::ShowShiftClock);
  ClubEvents::OnDayEnded.get().Add(this, &CustomGameplayUI::ShowShiftEnded);
  ClubEvents::OnClubLifeChanged.get().Add(this, &CustomGameplayUI::ShowClubLife);
  ClubEvents::OnButtonBound.get().Add(this, &CustomGameplayUI::BindButton);
  ClubEvents::OnButtonOffered.get().Add(this, &CustomGameplayUI::OfferButton);
  ClubEvents::OnButtonWithdrawn.get().Add(this, &CustomGameplayUI::WithdrawButton);
  ClubEvents::OnButtonShown.get().Add(this, &CustomGameplayUI::ShowButton);
  ClubEvents::OnPanelShown.get().Add(this, &CustomGameplayUI::ShowPanel);
  ClubEvents::OnClubNameEntryBound.get().Add(this, &CustomGameplayUI::BindClubNameEntry);
  SaveData::OnCoinsChanged.get().Add(this, &CustomGameplayUI::ShowCoins);
}

void CustomGameplayUI::OnDestroy() {
  ClubEvents::OnNotification.get().Remove(this, &CustomGameplayUI::ShowNotification);
  ClubEvents::OnShiftClock.get().Remove(this, &CustomGameplayUI::ShowShiftClock);
  ClubEvents::OnDayEnded.get().Remove(this, &CustomGameplayUI::ShowShiftEnded);
  ClubEvents::OnClubLifeChanged.get().Remove(this, &CustomGameplayUI::ShowClubLife);
  ClubEvents::OnButtonBound.get().Remove(this, &CustomGameplayUI::BindButton);
  ClubEvents::OnButtonOffered.get().Remove(this, &CustomGameplayUI::OfferButton);
  ClubEvents::OnButtonWithdrawn.get().Remove(this, &CustomGameplayUI::WithdrawButton);
  ClubEvents::OnButtonShown.get().Remove(this, &CustomGameplayUI::ShowButton);
  ClubEvents::OnPanelShown.get().Remove(this, &CustomGameplayUI::ShowPanel);
  ClubEvents::OnClubNameEntryBound.get().Remove(this, &CustomGameplayUI::BindClubNameEntry);
  SaveData::OnCoinsChanged.get().Remove(this, &CustomGameplayUI::ShowCoins);
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ClubButton grows. A value without a case falls through to the null at the end.
engine::Button* CustomGameplayUI::ButtonFor(ClubButton button) const {
  switch (button) {
    case ClubButton::PurchaseClub:
      return purchaseClubButton.get();
    case ClubButton::ClubOpenClose:
      return clubOpenCloseButton.get();
    case ClubButton::ObjectPlacementMode:
      return objectPlacementModeButton.get();
    case ClubButton::CancelSelection:
      return cancelSelectionButton.get();
    case ClubButton::ExitObjectPlacementMode:
      return exitObjectPlacementModeButton.get();
    case ClubButton::PlaceObject:
      return placeObjectButton.get();
    case ClubButton::RemoveObject:
      return removeObjectButton.get();
    case ClubButton::RepairObject:
      return repairObjectButton.get();
    case ClubButton::ClockwiseRotation:
      return clockwiseRotationButton.get();
    case ClubButton::AntiClockwiseRotation:
      return antiClockwiseRotationButton.get();
    case ClubButton::ReceiveRent:
      return receiveRentButton.get();
    case ClubButton::ClubMaintenance:
      return clubMaintenanceButton.get();
  }
  return nullptr;
}

engine::GameObject* CustomGameplayUI::PanelFor(ClubPanel panel) const {
  switch (panel) {
    case ClubPanel::NotEnoughMoney:
      return notEnoughMoneyPanel.get();
    case ClubPanel::ClubNameInput:
      return clubNameInputPanel.get();
    case ClubPanel::ObjectSelection:
      return objectSelectionPanel.get();
    case ClubPanel::MaintenanceSelect:
      return maintenanceSelectPanel.get();
  }
  return nullptr;
}

void CustomGameplayUI::BindButton(ClubButton button, ClubEvents::Action onPress) {
  ClubWidgets::Bind(ButtonFor(button), std::move(onPress));
}

// Binding, offering, withdrawing and showing share the ButtonFor lookup and differ only in the
// ClubWidgets helper that receives the button.
void CustomGameplayUI::OfferButton(ClubButton button, ClubEvents::Action onPress) {
  ClubWidgets::Offer(ButtonFor(button), std::move(onPress));
}

void CustomGameplayUI::WithdrawButton(ClubButton button) { ClubWidgets::Withdraw(ButtonFor(button)); }

void CustomGameplayUI::ShowButton(ClubButton button, bool shown) { ClubWidgets::SetVisible(ButtonFor(button), shown); }

void CustomGameplayUI::ShowPanel(ClubPanel panel, bool shown) { ClubWidgets::SetVisible(PanelFor(panel), shown); }

void CustomGameplayUI::BindClubNameEntry(std::function<void(const std::string&)> confirm) {
  // The press comes some time after binding, so the HUD and its input field are checked at the
  // press. If either is gone, confirm still runs and gets an empty string.
  engine::Ref<CustomGameplayUI> hud(this);
  ClubWidgets::Bind(saveClubNameButton.get(), [hud, confirm = std::move(confirm)] {
    // Any text, the empty one included, is the club's name.
    const bool typed = hud && hud->clubNameInputField;
    confirm(typed ? hud->clubNameInputField->text() : std::string());
  });
}

// The value is passed on unscaled, so the sender must already supply it as a fill amount.
void CustomGameplayUI::ShowClubLife(float condition) {
  if (clubLifeBarFillerImage) clubLifeBarFillerImage->SetFillAmount(condition);
}

void CustomGameplayUI::ShowShiftClock(int secondsLeft) {
  ClubWidgets::SetText(timerText.get(), PelkoLabs::Shared::Utilities::SecondsToMinutes(secondsLeft));
}

// Only the colour changes here; the text stays with ShowShiftClock, and nothing in this class sets
// the colour back.
void CustomGameplayUI::ShowShiftEnded() {
  if (timerText) timerText->color = engine::Color::red();
}

void CustomGameplayUI::Start() {
  if (notificationPanelRect) {
    // HideNotification slides the panel back to this position, so it has to be read while the
    // panel is still at rest.
    const engine::Vector2 p = notificationPanelRect->anchoredPosition();
    notificationRectStartPos = {p.x, p.y, 0.0f};
  }
  ClubWidgets::SetVisible(notEnoughMoneyPanel.get(), false);
  ClubWidgets::SetVisible(receiveRentButton.get(), false);
  ClubWidgets::SetVisible(repairObjectButton.get(), false);
  // After this the display waits for OnCoinsChanged, so the starting amount has to be drawn here.
  UpdateCoinsUI();
  SetupMaintenanceButtons();
}

void CustomGameplayUI::Update() {
  const std::string warning = PelkoLabs::Tobok::Generic::TBK_SaveSystem::TakeScreenWarning();
  if (!warning.empty()) ShowNotification(warning, kSaveWarningSeconds, engine::Color::red());
}

void CustomGameplayUI::ShowNotification(const std::string& text, float duration, engine::Color colour) {
  // A headless run reads what the player would have read.
  engine::Debug::Log("Notification: " + text);
  if (notificationText) {
    notificationText->color = colour;
    notificationText->text = text;
  }
  // The text is already replaced, and the running HideNotification keeps its own timer. A text
  // posted 4 seconds into a 5-second notification therefore stays for about 1 second, whatever
  // duration it asked for.
  if (showingNotification) return;
  showingNotification = true;
  if (notificationPanelRect)
    engine::Tween::AnchorPosY(*notificationPanelRect, kNotificationShownY, notificationAnimationDuration);
  StartCoroutine(HideNotification(duration));
}

engine::Task CustomGameplayUI::HideNotification(float duration) {
  // The wait starts together with the slide-in, so the duration includes it: 5 seconds with a
  // 0.35-second animation leaves the panel at its shown position for about 4.65 seconds.
  co_await engine::WaitForSeconds{duration};
  if (notificationPanelRect)
    engine::Tween::AnchorPos(*notificationPanelRect, {notificationRectStartPos.x, notificationRectStartPos.y},
                             notificationAnimationDuration);
  // Cleared as the slide-out begins, not when it ends, so a text arriving from here on starts a
  // new slide-in with its own duration.
  showingNotification = false;
}

void CustomGameplayUI::UpdateCoinsUI() {
  // Without a save record the old text stays, but the panel still pulses.
  if (SaveData::Instance) ClubWidgets::SetText(coinsText.get(), ClubFormat::Coins(SaveData::Instance->Coins));
  if (!coinsPanel) return;
  engine::Ref<engine::GameObject> panel = coinsPanel;
  // Grows to 1.2 in 0.2 seconds, then returns to 1.0 in 0.3. The callback holds its own Ref and
  // checks it, because the panel may be destroyed between the two steps.
  engine::Tween::Scale(coinsPanel->transform(), 1.2f, 0.2f).OnComplete([panel] {
    if (panel) engine::Tween::Scale(panel->transform(), 1.0f, 0.3f);
  });
}

void CustomGameplayUI::SetupMaintenanceButtons() {
  auto* maintenance = ClubMaintenanceManager::Instance();
  // Without a manager or a prefab the panel simply gets no buttons. The options are read once, so
  // maintenanceData must be filled before Start.
  if (!maintenance || !maintenanceButtonPrefab) return;
  for (std::size_t i = 0; i < maintenance->maintenanceData.size(); ++i) {
    const auto& option = maintenance->maintenanceData[i];
    engine::GameObject* obj = engine::Instantiate(maintenanceButtonPrefab, maintenanceContentTransform.get());
    obj->transform().SetLocalPosition(engine::Vector3::zero());
    obj->transform().SetLocalScale(engine::Vector3::one());
    // The button later passes this index to Repair, so it must remain the option's position in
    // maintenanceData.
    if (auto* button = obj->GetComponent<MaintenanceSelectButton>())
      button->Init(static_cast<int>(i), option.price, option.renderTexture);
  }
}
