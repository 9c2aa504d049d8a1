#pragma once
// A placed gaming machine. Every five seconds a free, working machine of an open club asks for a
// customer; each finished play costs one unit of life, and at zero the machine is damaged and takes
// no one until the player pays for a timed repair. While the player stands in its actions trigger
// the machine offers the HUD's remove and (when damaged) repair buttons.
#include <functional>
#include <vector>

#include "club/placement/PlaceableBase.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Registered.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "kit/PlaceableObjectData.h"

// Registered: observers (the autoplay bot) read the placed machines without scanning the scene.
class Machine : public PlaceableBase, public engine::Registered<Machine> {
 public:
  // Raised when the machine is removed; the customer coming for it gives up.
  engine::Event<> OnMachineRemoved;
  bool haveController = false;
  // Draws the controller lying in its place (true) or not (false): it is part of the machine's own
  // mesh, not an object of its own.
  std::function<void(Machine&, bool resting)> showRestingController;
  engine::Ref<engine::GameObject> controllerInHandObj;
  std::vector<engine::Ref<engine::GameObject>> displayObjArray;
  engine::Ref<engine::GameObject> machineActionsTrigger;
  engine::Ref<engine::Transform> customerStandPoint;
  engine::Ref<engine::Transform> customerWaitToPayRentPoint;
  engine::Ref<engine::Transform> leftHandIkPoint;
  engine::Ref<engine::Transform> rightHandIkPoint;
  engine::Ref<engine::GameObject> repairWarningUIObj;
  engine::Ref<engine::GameObject> repairingUIObj;
  // Builds both signs the first time one is shown: most of a big club's machines never need them.
  std::function<void(Machine&)> buildRepairSigns;
  // Makes the points customers use (where one stands or sits, waits to pay, puts its hands) the first
  // time the machine asks for a customer: four objects each made a restored club slow to start.
  std::function<void(Machine&)> buildUsePoints;
  // Builds the screens' pictures and the controller in hand the first time the machine is played:
  // they start hidden, and a restored club of thousands of machines would make them all at once.
  std::function<void(Machine&)> buildPlayParts;
  bool displaying = false;
  int rentPerHour = 200;  // despite the name, paid per minute of play (CustomerBehaviour::Rent)
  int repairCost = 100;
  int repairDuration = 10;
  bool customerWillSit = false;
  bool occupied = false;
  bool damaged = false;
  bool repairing = false;

  void Start() override;

  // Run by the machine itself every five seconds: asks for a customer when the machine can take one.
  void CheckSpawnCustomer();
  // Screen and controller on (a random screen content) or off.
  void SetDisplayState(bool state);
  // One play finished: one unit of wear, saved to the machine's entry.
  void UpdateUsage();
  // Offers (true) or withdraws (false) the HUD's remove button for this machine.
  void SetRemoveButtonState(bool state);
  // The same for the repair button, which is only ever offered for a damaged machine not being repaired.
  void SetRepairButtonState(bool enable);
  // Click handler of the remove button: the customer leaves, the entry goes, the price comes back.
  void Remove();
  // Click handler of the repair button.
  void Repair();
  void SetOccupiedState(bool occupied);
  // The customer is at the stand point: the player can no longer remove or repair the machine.
  void SetCustomerReachedMachine();
  void SetControllerBeingUsedState(bool state);
  // Scene wiring of the actions trigger: the player stepped in (true) or out (false).
  void SetPlayerAtMachine(bool atMachine);

  bool IsOccupied() const { return occupied; }
  bool IsDamaged() const { return damaged; }
  // The controller lies in its place: the machine has one, and no customer holds it.
  bool IsControllerResting() const { return haveController && controllerResting_; }

  static constexpr float kCustomerCheckInterval = 5.0f;
  static constexpr float kDamageMessageDelay = 10.0f;
  static constexpr const char* kDamagedMessage = "Some machines are damaged, Repair them...";

 private:
  void BecomeDamaged();
  void EnsureRepairSigns();
  void EnsurePlayParts();
  void EnsureUsePoints();
  // This machine's entry in the save record's placed objects, or null when it has none.
  PelkoLabs::Tobok::Generic::PlaceableObjectData* SavedEntry() const;
  void SaveRemainingLife();
  engine::Task DamageMessage();
  engine::Task RepairMachine();

  bool playerAtMachine_ = false;
  bool controllerResting_ = true;
};
