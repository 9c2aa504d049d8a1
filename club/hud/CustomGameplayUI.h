#pragma once
// The gameplay HUD: every button and panel through which the player drives the club, the coin display,
// the shift timer, the club's life bar and one sliding notification line. The club's rules never call
// it: what they offer, show and say reaches it as events (ClubEvents, SaveData::OnCoinsChanged), which
// it hears from creation to destruction and maps onto its own widgets.
#include <functional>
#include <string>

#include "club/ClubEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class CustomGameplayUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> notEnoughMoneyPanel;
  engine::Ref<engine::RectTransform> notificationPanelRect;
  engine::Ref<engine::Text> notificationText;
  float notificationAnimationDuration = 0.35f;
  engine::Vector3 notificationRectStartPos;
  bool showingNotification = false;
  engine::Ref<engine::Button> purchaseClubButton;
  engine::Ref<engine::Button> clubOpenCloseButton;
  engine::Ref<engine::Image> clubLifeBarFillerImage;
  engine::Ref<engine::GameObject> clubNameInputPanel;
  engine::Ref<engine::InputField> clubNameInputField;
  engine::Ref<engine::Button> saveClubNameButton;
  engine::Prefab maintenanceButtonPrefab;
  engine::Ref<engine::Button> clubMaintenanceButton;
  engine::Ref<engine::GameObject> maintenanceSelectPanel;
  engine::Ref<engine::Transform> maintenanceContentTransform;
  engine::Ref<engine::Button> objectPlacementModeButton;
  engine::Ref<engine::Button> exitObjectPlacementModeButton;
  engine::Ref<engine::Button> placeObjectButton;
  engine::Ref<engine::Button> removeObjectButton;
  engine::Ref<engine::Button> repairObjectButton;
  engine::Ref<engine::Button> clockwiseRotationButton;
  engine::Ref<engine::Button> antiClockwiseRotationButton;
  engine::Ref<engine::GameObject> objectSelectionPanel;
  engine::Ref<engine::Button> cancelSelectionButton;
  engine::Ref<engine::Button> receiveRentButton;
  engine::Ref<engine::GameObject> coinsPanel;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> timerText;

  static CustomGameplayUI* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Tells the player, once, when progress is not being saved.
  void Update() override;

  // Posts a notification line. While one is on screen the new text and colour replace it at once, and
  // the line still slides out when the first one's duration is up. Every text is also logged.
  void ShowNotification(const std::string& text, float duration, engine::Color colour);
  // Shows the save record's coins and pulses the coin display.
  void UpdateCoinsUI();
  // One button per maintenance option of the club's maintenance manager.
  void SetupMaintenanceButtons();
  // The shift's timer: the seconds left as minutes and seconds; red once the shift is over.
  void ShowShiftClock(int secondsLeft);
  void ShowShiftEnded();
  // A coin change: the display follows the record.
  void ShowCoins(int) { UpdateCoinsUI(); }
  void ShowClubLife(float condition);

  // The widget behind a control or panel the rules name; null when this HUD has none.
  engine::Button* ButtonFor(ClubButton button) const;
  engine::GameObject* PanelFor(ClubPanel panel) const;

  // Anchored y of the notification panel while it is shown.
  static constexpr float kNotificationShownY = -40.0f;
  static constexpr float kSaveWarningSeconds = 10.0f;

 private:
  engine::Task HideNotification(float duration);
  void BindButton(ClubButton button, ClubEvents::Action onPress);
  void OfferButton(ClubButton button, ClubEvents::Action onPress);
  void WithdrawButton(ClubButton button);
  void ShowButton(ClubButton button, bool shown);
  void ShowPanel(ClubPanel panel, bool shown);
  // The save button confirms the name with the input field's text.
  void BindClubNameEntry(std::function<void(const std::string&)> confirm);
};
