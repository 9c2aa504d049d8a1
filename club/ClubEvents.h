#pragma once
// What the club's rules announce. The rules raise these and never call a screen; the HUD, the
// autoplay bot and any other screen subscribe, so the rules run and are tested without them.
// Held by the context: a listener of one test or one run never hears the next. Coin changes are
// announced by the save record itself (SaveData::OnCoinsChanged).
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

class Machine;
class PlaceableBase;

struct ClubEvents {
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

  static void Notify(const std::string& text, float duration, engine::Color colour) {
    OnNotification.get().Invoke(text, duration, colour);
  }
};
