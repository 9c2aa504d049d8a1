/*
 * Turns the club's static events into text lines that a test compares with the sequence it
 * expects. The constructor subscribes the handlers; most of them append a line through one private
 * writer, and the lines wait there until they are taken. Handlers for bound and offered controls
 * also store the press action under its button, where a press finds it and a withdrawal clears it.
 * A log hears just what is raised while it lives, so build it before the objects under test.
 */
#pragma once
// A stand-in for every screen: hears all the club's events and writes each as one line ("offer
// RepairObject", "panel NotEnoughMoney on", "notify Purchase Club 10s", "coins 24000", ...), and keeps
// the press actions offered or bound, so a test can press a control the way the HUD would.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "club/ClubEvents.h"
#include "kit/SaveData.h"

namespace gc_test {

inline std::string Name(ClubButton button) {
  switch (button) {
    case ClubButton::PurchaseClub:
      return "PurchaseClub";
    case ClubButton::ClubOpenClose:
      return "ClubOpenClose";
    case ClubButton::ObjectPlacementMode:
      return "ObjectPlacementMode";
    case ClubButton::CancelSelection:
      return "CancelSelection";
    case ClubButton::ExitObjectPlacementMode:
      return "ExitObjectPlacementMode";
    case ClubButton::PlaceObject:
      return "PlaceObject";
    case ClubButton::RemoveObject:
      return "RemoveObject";
    case ClubButton::RepairObject:
      return "RepairObject";
    case ClubButton::ClockwiseRotation:
      return "ClockwiseRotation";
    case ClubButton::AntiClockwiseRotation:
      return "AntiClockwiseRotation";
    case ClubButton::ReceiveRent:
      return "ReceiveRent";
    case ClubButton::ClubMaintenance:
      return "ClubMaintenance";
  }
  // Reached just for a value outside the enumerators above; the switch has no default, so a
  // compiler can warn about a new one left out.
  return "?";
}

inline std::string Name(ClubPanel panel) {
  switch (panel) {
    case ClubPanel::NotEnoughMoney:
      return "NotEnoughMoney";
    case ClubPanel::ClubNameInput:
      return "ClubNameInput";
    case ClubPanel::ObjectSelection:
      return "ObjectSelection";
    case ClubPanel::MaintenanceSelect:
      return "MaintenanceSelect";
  }
  return "?";
}

class ClubEventLog {
 public:
  ClubEventLog() {
    using PelkoLabs::Tobok::Generic::SaveData;
    // The order of these push_back calls fixes the index the destructor uses for each event: 0 for
    // OnNotification up to 11 for OnClubNameEntryBound. Add a new one at the end or renumber
    // there.
    tokens_.push_back(
        ClubEvents::OnNotification.get().Add([this](const std::string& text, float seconds, engine::Color) {
          // The cast drops the fraction, so 2.9 is written as 2s; the colour is not logged.
          Write("notify " + text + " " + std::to_string(static_cast<int>(seconds)) + "s");
        }));
    tokens_.push_back(ClubEvents::OnObjectPlaced.get().Add([this](PlaceableBase* placed) {
      lastPlaced = placed;
      Write("placed");
    }));
    // A null machine stands for the club building itself.
    tokens_.push_back(ClubEvents::OnRepairStarted.get().Add(
        [this](Machine* machine) { Write(machine ? "repair started machine" : "repair started club"); }));
    tokens_.push_back(ClubEvents::OnRepairFinished.get().Add(
        [this](Machine* machine) { Write(machine ? "repair finished machine" : "repair finished club"); }));
    tokens_.push_back(ClubEvents::OnDayEnded.get().Add([this] { Write("day ended"); }));
    tokens_.push_back(ClubEvents::OnClubLifeChanged.get().Add([this](float life) { lifeSeen.push_back(life); }));
    tokens_.push_back(ClubEvents::OnButtonBound.get().Add([this](ClubButton b, ClubEvents::Action onPress) {
      actions_[b].push_back(std::move(onPress));
      Write("bind " + Name(b));
    }));
    // Offers add up rather than replace: two without a withdrawal between them leave two actions,
    // and Press runs both.
    tokens_.push_back(ClubEvents::OnButtonOffered.get().Add([this](ClubButton b, ClubEvents::Action onPress) {
      actions_[b].push_back(std::move(onPress));
      Write("offer " + Name(b));
    }));
    tokens_.push_back(ClubEvents::OnButtonWithdrawn.get().Add([this](ClubButton b) {
      actions_[b].clear();
      Write("withdraw " + Name(b));
    }));
    tokens_.push_back(ClubEvents::OnButtonShown.get().Add(
        [this](ClubButton b, bool shown) { Write("show " + Name(b) + (shown ? " on" : " off")); }));
    tokens_.push_back(ClubEvents::OnPanelShown.get().Add(
        [this](ClubPanel p, bool shown) { Write("panel " + Name(p) + (shown ? " on" : " off")); }));
    tokens_.push_back(ClubEvents::OnClubNameEntryBound.get().Add(
        [this](std::function<void(const std::string&)> confirm) { confirmName_ = std::move(confirm); }));
    coinsToken_ = SaveData::OnCoinsChanged.get().Add([this](int coins) { Write("coins " + std::to_string(coins)); });
  }
  // The handlers capture this, so each must be removed before the log's memory goes.
  ~ClubEventLog() {
    // The events live in the test's context; a token unknown to an event is ignored.
    ClubEvents::OnNotification.get().Remove(tokens_[0]);
    ClubEvents::OnObjectPlaced.get().Remove(tokens_[1]);
    ClubEvents::OnRepairStarted.get().Remove(tokens_[2]);
    ClubEvents::OnRepairFinished.get().Remove(tokens_[3]);
    ClubEvents::OnDayEnded.get().Remove(tokens_[4]);
    ClubEvents::OnClubLifeChanged.get().Remove(tokens_[5]);
    ClubEvents::OnButtonBound.get().Remove(tokens_[6]);
    ClubEvents::OnButtonOffered.get().Remove(tokens_[7]);
    ClubEvents::OnButtonWithdrawn.get().Remove(tokens_[8]);
    ClubEvents::OnButtonShown.get().Remove(tokens_[9]);
    ClubEvents::OnPanelShown.get().Remove(tokens_[10]);
    ClubEvents::OnClubNameEntryBound.get().Remove(tokens_[11]);
    PelkoLabs::Tobok::Generic::SaveData::OnCoinsChanged.get().Remove(coinsToken_);
  }
  // A copy would hold the same tokens while the handlers still write to the first log, and its
  // destructor would unsubscribe that log.
  ClubEventLog(const ClubEventLog&) = delete;
  ClubEventLog& operator=(const ClubEventLog&) = delete;

  // Runs every action on the control, as a click on a HUD button does; false when it has none.
  bool Press(ClubButton button) {
    auto it = actions_.find(button);
    if (it == actions_.end() || it->second.empty()) return false;
    // Walking the stored vector would break if an action cleared it midway; the copy also leaves
    // an offer made during this press for the next one.
    const auto actions = it->second;  // an action may withdraw its own offer
    for (const auto& action : actions) action();
    return true;
  }
  bool ConfirmName(const std::string& name) {
    // Calling an empty std::function throws, so an unbound entry is reported as false.
    if (!confirmName_) return false;
    confirmName_(name);
    return true;
  }
  // The lines written since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
  }

  // Take leaves this list alone; a test that wants a new run of values clears it itself.
  std::vector<float> lifeSeen;
  PlaceableBase* lastPlaced = nullptr;

 private:
  void Write(std::string line) { lines_.push_back(std::move(line)); }

  std::vector<std::string> lines_;
  std::map<ClubButton, std::vector<ClubEvents::Action>> actions_;
  std::function<void(const std::string&)> confirmName_;
  std::vector<engine::Event<>::Token> tokens_;
  engine::Event<int>::Token coinsToken_ = 0;
};

}  // namespace gc_test
