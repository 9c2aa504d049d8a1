#include "club/hud/CustomGameplayUI.h"

#include "club/ClubEvents.h"
#include "club/hud/ClubFormat.h"
#include "club/hud/HudWidgets.h"
#include "club/hud/MaintenanceSelectButton.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/SaveData.h"
#include "kit/shared/Utilities.h"
#include "kit/TBK_SaveSystem.h"

using PelkoLabs::Tobok::Generic::SaveData;

CustomGameplayUI* CustomGameplayUI::Instance() { return engine::SceneInstance<CustomGameplayUI>::Get(); }

void CustomGameplayUI::Awake() {
  ClubEvents::OnNotification.get().Add(this, &CustomGameplayUI::ShowNotification);
  ClubEvents::OnShiftClock.get().Add(this, &CustomGameplayUI::ShowShiftClock);
  ClubEvents::OnDayEnded.get().Add(this, &CustomGameplayUI::ShowShiftEnded);
  SaveData::OnCoinsChanged.get().Add(this, &CustomGameplayUI::ShowCoins);
}

void CustomGameplayUI::OnDestroy() {
  ClubEvents::OnNotification.get().Remove(this, &CustomGameplayUI::ShowNotification);
  ClubEvents::OnShiftClock.get().Remove(this, &CustomGameplayUI::ShowShiftClock);
  ClubEvents::OnDayEnded.get().Remove(this, &CustomGameplayUI::ShowShiftEnded);
  SaveData::OnCoinsChanged.get().Remove(this, &CustomGameplayUI::ShowCoins);
}

void CustomGameplayUI::ShowShiftClock(int secondsLeft) {
  HudWidgets::SetText(timerText.get(), PelkoLabs::Shared::Utilities::SecondsToMinutes(secondsLeft));
}

void CustomGameplayUI::ShowShiftEnded() {
  if (timerText) timerText->color = engine::Color::red();
}

void CustomGameplayUI::Start() {
  if (notificationPanelRect) {
    const engine::Vector2 p = notificationPanelRect->anchoredPosition();
    notificationRectStartPos = {p.x, p.y, 0.0f};
  }
  HudWidgets::SetVisible(notEnoughMoneyPanel.get(), false);
  HudWidgets::SetVisible(receiveRentButton.get(), false);
  HudWidgets::SetVisible(repairObjectButton.get(), false);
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
  if (showingNotification) return;
  showingNotification = true;
  if (notificationPanelRect)
    engine::Tween::AnchorPosY(*notificationPanelRect, kNotificationShownY, notificationAnimationDuration);
  StartCoroutine(HideNotification(duration));
}

engine::Task CustomGameplayUI::HideNotification(float duration) {
  co_await engine::WaitForSeconds{duration};
  if (notificationPanelRect)
    engine::Tween::AnchorPos(*notificationPanelRect, {notificationRectStartPos.x, notificationRectStartPos.y},
                             notificationAnimationDuration);
  showingNotification = false;
}

void CustomGameplayUI::UpdateCoinsUI() {
  if (SaveData::Instance) HudWidgets::SetText(coinsText.get(), ClubFormat::Coins(SaveData::Instance->Coins));
  if (!coinsPanel) return;
  engine::Ref<engine::GameObject> panel = coinsPanel;
  engine::Tween::Scale(coinsPanel->transform(), 1.2f, 0.2f).OnComplete([panel] {
    if (panel) engine::Tween::Scale(panel->transform(), 1.0f, 0.3f);
  });
}

void CustomGameplayUI::SetupMaintenanceButtons() {
  auto* maintenance = ClubMaintenanceManager::Instance();
  if (!maintenance || !maintenanceButtonPrefab) return;
  for (std::size_t i = 0; i < maintenance->maintenanceData.size(); ++i) {
    const auto& option = maintenance->maintenanceData[i];
    engine::GameObject* obj = engine::Instantiate(maintenanceButtonPrefab, maintenanceContentTransform.get());
    obj->transform().SetLocalPosition(engine::Vector3::zero());
    obj->transform().SetLocalScale(engine::Vector3::one());
    if (auto* button = obj->GetComponent<MaintenanceSelectButton>())
      button->Init(static_cast<int>(i), option.price, option.renderTexture);
  }
}
