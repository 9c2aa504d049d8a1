#pragma once
// A placed gaming machine. This part holds the machine's authored values and its removal: while the
// player stands in its actions trigger the scene offers the HUD's remove button for it. Customers,
// wear and repairs build on the same fields.
#include <vector>

#include "club/placement/PlaceableBase.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Machine : public PlaceableBase {
 public:
  // Raised when the machine is removed; the customer coming for it gives up.
  engine::Event<> OnMachineRemoved;
  bool haveController = false;
  engine::Ref<engine::GameObject> controllerNotInHandObj;
  engine::Ref<engine::GameObject> controllerInHandObj;
  std::vector<engine::Ref<engine::GameObject>> displayObjArray;
  engine::Ref<engine::GameObject> machineActionsTrigger;
  engine::Ref<engine::Transform> customerStandPoint;
  engine::Ref<engine::Transform> customerWaitToPayRentPoint;
  engine::Ref<engine::Transform> leftHandIkPoint;
  engine::Ref<engine::Transform> rightHandIkPoint;
  engine::Ref<engine::GameObject> repairWarningUIObj;
  engine::Ref<engine::GameObject> repairingUIObj;
  bool displaying = false;
  int rentPerHour = 200;
  int repairCost = 100;
  int repairDuration = 10;
  bool customerWillSit = false;
  bool occupied = false;
  bool damaged = false;
  bool repairing = false;

  // Offers (true) or withdraws (false) the HUD's remove button for this machine.
  void SetRemoveButtonState(bool state);
  // Click handler of the remove button: the customer leaves, the entry goes, the price comes back.
  void Remove();

  bool IsOccupied() const { return occupied; }
  bool IsDamaged() const { return damaged; }
};
