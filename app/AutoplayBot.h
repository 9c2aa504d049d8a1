#pragma once
// Plays one working day of the gameplay scene by itself, through the player's inputs only: buys and
// names the club when there is none, opens it, furnishes it with the machines it can afford, collects
// the rent of every waiting customer, repairs worn machines and the worn building, and closes the
// club once the shift is over. It watches the scene to decide, as a player watches the screen.
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayReport.h"
#include "club/customers/CustomerBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"

class Machine;
class PlaceableBase;

namespace app {

class AutoplayBot : public engine::Component {
 public:
  std::string clubName = "Autoplay Arcade";
  // Coins kept back from furnishing, for the day's repairs.
  int reserveCoins = 2500;
  // The bot gives up (and says so) when the day has not ended this long after the shift.
  float overtimeSeconds = 600.0f;

  static constexpr const char* kLostDay = "lost: the day ended without its objective";

  bool finished() const { return finished_; }
  // After a won day the bot presses "Next"; the run then waits for the next level to open.
  bool pressedNext() const { return pressedNext_; }
  // After a won day press "Home" instead (a run that came through the menus goes back to them).
  bool goHome = false;
  bool pressedHome() const { return pressedHome_; }
  // The day so far; the coins and the time are read now.
  AutoplayReport Report() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Slot {
    engine::Vector3 position;  // where the machine stands, facing +x
  };

  engine::Task Play();
  engine::Task BuyClub();
  engine::Task UseOpenCloseButton();
  engine::Task Furnish();
  engine::Task PlaceMachine(Slot slot, int objectIndex, bool* placed);
  engine::Task LeavePlacement();
  engine::Task LookAt(float yaw, float pitch);
  // Taps the in-game ad screen on the club's back wall once, as a curious player would.
  engine::Task TapInGameAd();
  engine::Task CollectRent(engine::Ref<CustomerBehaviour> customer);
  engine::Task RepairMachine(engine::Ref<Machine> machine);
  engine::Task RepairBuilding();
  engine::Task CloseClub();
  // Reads the level's outcome from its panel and, after a win, goes on with "Next".
  engine::Task FollowOutcome();
  // Dismisses the day's tutorial, when it has one.
  engine::Task FollowTutorial();
  // Answers what covers the game: accepts the consent dialogue, closes a full-screen ad once its
  // close button shows.
  engine::Task CloseOverlay();

  // The machine slots of the club, laid out from its floor.
  std::vector<Slot> Slots() const;
  bool SlotTaken(const Slot& slot) const;
  // The machine worth placing with the coins to spare; -1 when none is affordable.
  int ChooseMachine() const;
  CustomerBehaviour* NextPayingCustomer() const;
  Machine* NextDamagedMachine() const;
  bool DayOver() const;
  void Observe();
  void CountIntervalAd() { ++report_.interval_ads; }
  // Placements and repairs are counted as the club announces them.
  void CountPlaced(PlaceableBase* placed);
  void CountRepair(Machine* machine);
  // Ends the run with `why`; Stop also ends the bot's tasks (never from inside one of them).
  void Finish(const std::string& why);
  void Stop(const std::string& why);

  AutoplayReport report_;
  std::vector<std::pair<engine::Ref<CustomerBehaviour>, CustomerBehaviour::State>> seen_;
  int objectivesAtStart_ = 0;
  float deadline_ = 0.0f;
  bool finished_ = false;
  bool pressedNext_ = false;
  bool pressedHome_ = false;
  bool closingOverlay_ = false;
};

}  // namespace app
