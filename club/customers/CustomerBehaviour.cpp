#include "club/customers/CustomerBehaviour.h"

#include <algorithm>
#include <cmath>

#include "club/ClubEvents.h"
#include "club/ClubWidgets.h"
#include "club/building/GamingClub.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/machines/Machine.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/shift/ShiftManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/characters/AICharacterControl.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/SaveData.h"
#include "kit/shared/Utilities.h"

using PelkoLabs::Tobok::Generic::SaveData;

namespace {

// The customer whose rent the HUD's button collects now. Several paying customers may stand close
// together; leaving one's trigger must not withdraw the offer of the one reached last.
engine::Ref<CustomerBehaviour>& RentOfferHolder() {
  static engine::ContextValue<engine::Ref<CustomerBehaviour>> holder;
  return holder.get();
}

}  // namespace

int CustomerBehaviour::Rent(float playSeconds, int rentPerHour) {
  const float rent = playSeconds / 60.0f * static_cast<float>(rentPerHour);
  return engine::Mathf::RoundToInt(rent);
}

void CustomerBehaviour::Start() {
  camera = engine::Camera::main();
  aiCharacterController = GetComponent<engine::AICharacterControl>();
  animator = GetComponent<engine::Animator>();
  audioSource = GetComponent<engine::AudioSource>();
  totalMachineUsageTime = remainingMachineUsageTime =
      static_cast<float>(engine::Random::Range(machineUsageTimeMinMax.x, machineUsageTimeMinMax.y));
  totalWaitTime = remainingWaitTime = static_cast<float>(engine::Random::Range(waitTimeMinMax.x, waitTimeMinMax.y));
  ClubWidgets::SetVisible(playerReceiveRentTrigger.get(), false);
  if (Machine* machine = assignedMachine.get()) {
    machine->SetOccupiedState(true);
    machine->OnMachineRemoved.Add(this, &CustomerBehaviour::OnAssignedMachineRemoved);
    subscribedMachine_ = machine;
  }
  ShowPanel(usageTimePanel.get(), false);
  ShowPanel(waitTimePanel.get(), false);
  // The panels follow the head; without a humanoid skeleton they stay where the template put them.
  if (myCanvasObj && animator)
    if (engine::Transform* head = animator->GetBoneTransform(engine::HumanBodyBones::Head))
      myCanvasObj->transform().SetParent(head, true);
}

bool CustomerBehaviour::ShouldLeave() const {
  auto* club = GamingClub::Instance();
  if (!club || !club->opened) return true;
  if (!assignedMachine) return true;
  auto* shift = ShiftManager::Instance();
  if (shift && shift->ShiftHasEnded()) return true;
  auto* maintenance = ClubMaintenanceManager::Instance();
  return maintenance && maintenance->RepairRequired();
}

void CustomerBehaviour::Update() {
  if (currentState != State::UsingMachine) seated_ = false;
  // A customer at its machine finishes its play and its payment whatever happens to the club.
  if (!insideClub && ShouldLeave()) {
    SetSit(false);
    if (currentState != State::Null) currentState = State::LeavingClub;
  }
  switch (currentState) {
    case State::Null:
      currentState = State::GoingTowardsMachine;
      break;
    case State::GoingTowardsMachine:
      CheckReachedMachine();
      break;
    case State::UsingMachine:
      CheckUsingMachine();
      break;
    case State::PayingPlayer:
      CheckPayingPlayer();
      break;
    case State::LeavingClub:
      LeavingClub();
      break;
  }
}

void CustomerBehaviour::CheckReachedMachine() {
  Machine* machine = assignedMachine.get();
  if (!machine) return;
  SetWalkerTarget(machine->customerStandPoint.get());
  if (!aiCharacterController || !aiCharacterController->ReachedTarget(kReachedMachineOffset)) return;
  currentState = State::UsingMachine;
  machine->SetCustomerReachedMachine();
  insideClub = true;
  JoinInside();
}

void CustomerBehaviour::CheckUsingMachine() {
  Machine* machine = assignedMachine.get();
  if (!machine) return;
  if (remainingMachineUsageTime > 0.0f) {
    remainingMachineUsageTime -= engine::Time::deltaTime();
    // Only this customer moves, seats and shows itself while it plays, so its place, seat, machine
    // screen and panel are set on the first frame at the machine; a busy club's frame then touches
    // little more than the countdown.
    if (!seated_) TakeSeat(*machine);
    enableIK = true;
    SetCanvasFacing();
    UpdateRemainingUsageTimeText();
    return;
  }
  currentState = State::PayingPlayer;
  seated_ = false;
  if (machine->customerWillSit) SetSit(false);
  machine->SetDisplayState(false);
  machine->UpdateUsage();
  enableIK = false;
  if (aiCharacterController)
    if (auto* agent = aiCharacterController->agent()) agent->isStopped = false;
  ShowPanel(usageTimePanel.get(), false);
  SetCanvasFacing();
  UpdateRemainingUsageTimeText();
}

void CustomerBehaviour::TakeSeat(Machine& machine) {
  seated_ = true;
  // Seated or standing at the machine, the walker must not pull the customer back onto the mesh.
  if (aiCharacterController)
    if (auto* agent = aiCharacterController->agent()) agent->isStopped = true;
  if (machine.customerStandPoint) PlaceAt(*machine.customerStandPoint);
  if (machine.customerWillSit) SetSit(true);
  machine.SetDisplayState(true);
  ShowPanel(usageTimePanel.get(), true);
}

void CustomerBehaviour::CheckPayingPlayer() {
  Machine* machine = assignedMachine.get();
  if (paymentReceivedByPlayer) {
    currentState = State::LeavingClub;
    if (audioSource && rentPaidSound) audioSource->PlayOneShot(rentPaidSound);
    return;
  }
  if (playerReceiveRentTrigger && !playerReceiveRentTrigger->activeSelf()) {
    ClubEvents::Notify(kCollectRentMessage, 5.0f, engine::Color::white());
    playerReceiveRentTrigger->SetActive(true);
    ShowPanel(waitTimePanel.get(), true);
  }
  if (machine && machine->customerWaitToPayRentPoint) {
    SetWalkerTarget(machine->customerWaitToPayRentPoint.get());
    if (aiCharacterController && aiCharacterController->ReachedTarget()) PlaceAt(*machine->customerWaitToPayRentPoint);
  }
  SetCanvasFacing();
  UpdateRemainingWaitTimeText();
  // The wait runs from the first paying frame, the walk to the pay point included.
  if (remainingWaitTime > 0.0f) {
    remainingWaitTime -= engine::Time::deltaTime();
  } else {
    // The rent of a customer who leaves this way is lost.
    currentState = State::LeavingClub;
    ShowPanel(waitTimePanel.get(), false);
  }
}

void CustomerBehaviour::LeavingClub() {
  if (Machine* machine = assignedMachine.get()) {
    machine->SetOccupiedState(false);
    ClubWidgets::SetVisible(machine->machineActionsTrigger.get(), true);
    machine->SetDisplayState(false);
  }
  ReleaseMachine();
  LeaveInside();
  insideClub = false;
  enableIK = false;
  if (aiCharacterController)
    if (auto* agent = aiCharacterController->agent()) agent->isStopped = false;
  ShowPanel(usageTimePanel.get(), false);
  ShowPanel(waitTimePanel.get(), false);
  ClubWidgets::SetVisible(playerReceiveRentTrigger.get(), false);
  // The trigger going inactive tells only the player's side, so the offer is taken back here.
  if (RentOfferHolder().get() == this) ShowReceivePaymentButton(false);
  SetWalkerTarget(mySpawnPoint.get());
  if (aiCharacterController && aiCharacterController->ReachedTarget(kReachedSpawnPointOffset))
    engine::Destroy(&gameObject());
}

void CustomerBehaviour::OnAssignedMachineRemoved() { currentState = State::LeavingClub; }

void CustomerBehaviour::ShowReceivePaymentButton(bool state) {
  engine::Ref<CustomerBehaviour>& holder = RentOfferHolder();
  if (state) {
    ClubEvents::Withdraw(ClubButton::ReceiveRent);
    ClubEvents::Offer(ClubButton::ReceiveRent, ClubWidgets::Call(this, &CustomerBehaviour::ClearPayment));
    holder = this;
  } else if (!holder || holder.get() == this) {
    ClubEvents::Withdraw(ClubButton::ReceiveRent);
    holder = nullptr;
  }
}

void CustomerBehaviour::ClearPayment() {
  ClubEvents::Withdraw(ClubButton::ReceiveRent);
  if (RentOfferHolder().get() == this) RentOfferHolder() = nullptr;
  Machine* machine = assignedMachine.get();
  // A customer that has begun to leave, or one whose rent was collected already, pays nothing.
  if (!machine || currentState != State::PayingPlayer || paymentReceivedByPlayer) return;
  paymentReceivedByPlayer = true;
  if (!SaveData::Instance) return;
  // Saved at once: collected rent must survive the game being closed before the next save.
  SaveData::AddCoins(Rent(totalMachineUsageTime, machine->rentPerHour));
}

void CustomerBehaviour::SetCanvasFacing() {
  if (!myCanvasObj || !camera) return;
  const engine::Vector3 at = myCanvasObj->transform().position(), from = camera->transform().position();
  if (!faced_ || !at.Identical(facedPanelAt_) || !from.Identical(facedFrom_)) {
    faced_ = true;
    facedPanelAt_ = at;
    facedFrom_ = from;
    engine::Vector3 d = at - from;
    const float length = d.magnitude();
    d = length > 0.00001f ? d / length : engine::Vector3::zero();
    const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    facing_ = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
  }
  const engine::Quaternion facing = facing_;
  engine::Transform& panel = myCanvasObj->transform();
  // Rewriting an unchanged rotation would still mark the panel for a new layout.
  if (panel.rotation() != facing) panel.SetRotation(facing);
}

void CustomerBehaviour::ShowCountdown(const engine::Ref<engine::Text>& text, float seconds, int& shown) {
  const int whole = engine::Mathf::RoundToInt(seconds);
  if (whole == shown) return;  // most frames: the label is not even looked at
  engine::Text* label = text.get();
  if (!label) return;
  shown = whole;
  label->text = PelkoLabs::Shared::Utilities::SecondsToMinutes(whole);
}

void CustomerBehaviour::UpdateRemainingUsageTimeText() {
  ShowCountdown(remainingUsageTimeText, remainingMachineUsageTime, shownUsageSeconds_);
}

void CustomerBehaviour::UpdateRemainingWaitTimeText() {
  ShowCountdown(remainingWaitTimeText, remainingWaitTime, shownWaitSeconds_);
}

void CustomerBehaviour::OnAnimatorIK(int /*layerIndex*/) {
  Machine* machine = assignedMachine.get();
  if (!enableIK || !animator || !machine) return;
  const auto pin = [this](engine::AvatarIKGoal goal, const engine::Transform* point) {
    if (!point) return;
    animator->SetIKPositionWeight(goal, 1.0f);
    animator->SetIKRotationWeight(goal, 1.0f);
    animator->SetIKPosition(goal, point->position());
    animator->SetIKRotation(goal, point->rotation());
  };
  pin(engine::AvatarIKGoal::LeftHand, machine->leftHandIkPoint.get());
  pin(engine::AvatarIKGoal::RightHand, machine->rightHandIkPoint.get());
}

void CustomerBehaviour::OnDestroy() {
  // A customer taken away before it left (not by a scene unload) frees its machine for the next one.
  Machine* machine = assignedMachine.get();
  if (machine && !gameObject().world().isUnloading()) {
    machine->SetOccupiedState(false);
    machine->SetDisplayState(false);
  }
  ReleaseMachine();
  LeaveInside();
  if (RentOfferHolder().get() == this) ShowReceivePaymentButton(false);
}

void CustomerBehaviour::ShowPanel(engine::GameObject* panel, bool visible) {
  if (panel && panel->activeSelf() != visible) panel->SetActive(visible);
  // The panels' own canvas is switched off while neither shows: a walking customer then costs the
  // UI nothing.
  if (!myCanvasObj) return;
  const bool any = (usageTimePanel && usageTimePanel->activeSelf()) || (waitTimePanel && waitTimePanel->activeSelf());
  if (myCanvasObj->activeSelf() != any) myCanvasObj->SetActive(any);
}

void CustomerBehaviour::SetSit(bool sit) {
  if (animator && animator->controller()) animator->SetBool(kSitId, sit);
}

void CustomerBehaviour::SetWalkerTarget(engine::Transform* target) {
  if (aiCharacterController && aiCharacterController->target.get() != target) aiCharacterController->SetTarget(target);
}

void CustomerBehaviour::PlaceAt(const engine::Transform& point) {
  const engine::Vector3 p = point.position();
  const engine::Quaternion q = point.rotation();
  engine::Transform& self = transform();
  if (self.position() != p || self.rotation() != q) self.SetPositionAndRotation(p, q);
}

void CustomerBehaviour::ReleaseMachine() {
  if (Machine* machine = subscribedMachine_.get())
    machine->OnMachineRemoved.Remove(this, &CustomerBehaviour::OnAssignedMachineRemoved);
  subscribedMachine_ = nullptr;
  assignedMachine = nullptr;
}

void CustomerBehaviour::JoinInside() {
  if (insideOf_) return;
  if (auto* spawner = CustomerSpawnManager::Instance()) {
    spawner->customersInsideClubList.push_back(this);
    insideOf_ = spawner;
  }
}

// The list is the spawner's that took the customer in: with that one gone there is nothing to leave,
// and no search for another (a world of a thousand customers going would search once per customer).
void CustomerBehaviour::LeaveInside() {
  CustomerSpawnManager* spawner = insideOf_.get();
  insideOf_ = nullptr;
  if (!spawner) return;
  auto& list = spawner->customersInsideClubList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
