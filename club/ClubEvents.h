#pragma once
// What the club's rules announce. The rules raise these and never call a screen; the HUD, the
// autoplay bot and any other screen subscribe, so the rules run and are tested without them.
// Held by the context: a listener of one test or one run never hears the next. Coin changes are
// announced by the save record itself (SaveData::OnCoinsChanged).
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

class Machine;
class PlaceableBase;

// The player's controls the rules ask for, by what they do; a screen decides how they look.
enum class ClubButton {
  PurchaseClub,
  ClubOpenClose,
  ObjectPlacementMode,
  CancelSelection,
  ExitObjectPlacementMode,
  PlaceObject,
  RemoveObject,
  RepairObject,
  ClockwiseRotation,
  AntiClockwiseRotation,
  ReceiveRent,
  ClubMaintenance,
};

enum class ClubPanel {
  NotEnoughMoney,
  ClubNameInput,
  ObjectSelection,
  MaintenanceSelect,
};

struct ClubEvents {
  using Action = std::function<void()>;

  // A line for the player: text, seconds on screen, colour.
  static inline engine::ContextValue<engine::Event<const std::string&, float, engine::Color>> OnNotification;
  static inline engine::ContextValue<engine::Event<PlaceableBase*>> OnObjectPlaced;
  // The machine being repaired, or null for the club building's maintenance.
  static inline engine::ContextValue<engine::Event<Machine*>> OnRepairStarted;
  static inline engine::ContextValue<engine::Event<Machine*>> OnRepairFinished;
  // The shift's clock, once a second: the seconds left.
  static inline engine::ContextValue<engine::Event<int>> OnShiftClock;
  // The shift is over: the club may be closed.
  static inline engine::ContextValue<engine::Event<>> OnDayEnded;
  // The building's condition, 0 (worn out) to 1, while it wears and while it is repaired.
  static inline engine::ContextValue<engine::Event<float>> OnClubLifeChanged;

  // A control gains a press action and keeps its visibility.
  static inline engine::ContextValue<engine::Event<ClubButton, Action>> OnButtonBound;
  // A control gains a press action and shows.
  static inline engine::ContextValue<engine::Event<ClubButton, Action>> OnButtonOffered;
  // A control loses every press action and hides: an offer taken back.
  static inline engine::ContextValue<engine::Event<ClubButton>> OnButtonWithdrawn;
  static inline engine::ContextValue<engine::Event<ClubButton, bool>> OnButtonShown;
  static inline engine::ContextValue<engine::Event<ClubPanel, bool>> OnPanelShown;
  // The club's name is confirmed with the text the player typed.
  static inline engine::ContextValue<engine::Event<std::function<void(const std::string&)>>> OnClubNameEntryBound;

  static void Notify(const std::string& text, float duration, engine::Color colour) {
    OnNotification.get().Invoke(text, duration, colour);
  }
  static void Bind(ClubButton button, Action onPress) { OnButtonBound.get().Invoke(button, std::move(onPress)); }
  static void Offer(ClubButton button, Action onPress) { OnButtonOffered.get().Invoke(button, std::move(onPress)); }
  static void Withdraw(ClubButton button) { OnButtonWithdrawn.get().Invoke(button); }
  static void Show(ClubButton button, bool shown) { OnButtonShown.get().Invoke(button, shown); }
  static void Show(ClubPanel panel, bool shown) { OnPanelShown.get().Invoke(panel, shown); }
};
