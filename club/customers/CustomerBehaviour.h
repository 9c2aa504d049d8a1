#pragma once
// One customer: appears at a spawn point, walks to the machine it was sent to, plays for a random
// time with a countdown over its head, then waits at the machine's pay point for the player to
// collect the rent, and walks back out. A five-state machine run every frame.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Registered.h"
#include "engine/core/Transform.h"

namespace engine {
class AICharacterControl;
class AudioClip;
class AudioSource;
class Camera;
class Text;
}  // namespace engine

class CustomerSpawnManager;
class Machine;

// Registered: observers (the autoplay bot) follow the customers without scanning the scene.
class CustomerBehaviour : public engine::Component,
                          public engine::IAnimatorIKReceiver,
                          public engine::Registered<CustomerBehaviour> {
 public:
  enum class State : int { Null = 0, GoingTowardsMachine = 1, UsingMachine = 2, PayingPlayer = 3, LeavingClub = 4 };

  // Whole seconds: x inclusive, y exclusive.
  struct Range {
    int x = 0;
    int y = 0;
  };

  engine::Ref<engine::GameObject> playerReceiveRentTrigger;
  engine::Ref<engine::GameObject> myCanvasObj;
  engine::Ref<engine::GameObject> usageTimePanel;
  engine::Ref<engine::Text> remainingUsageTimeText;
  engine::Ref<engine::GameObject> waitTimePanel;
  engine::Ref<engine::Text> remainingWaitTimeText;
  std::shared_ptr<engine::AudioClip> rentPaidSound;
  State currentState = State::Null;
  Range machineUsageTimeMinMax{30, 60};
  float totalMachineUsageTime = 0.0f;
  float remainingMachineUsageTime = 0.0f;
  Range waitTimeMinMax{20, 40};
  float totalWaitTime = 0.0f;
  float remainingWaitTime = 0.0f;
  engine::Ref<Machine> assignedMachine;
  engine::Ref<engine::Transform> mySpawnPoint;
  bool paymentReceivedByPlayer = false;
  bool insideClub = false;
  bool enableIK = false;
  engine::Ref<engine::AICharacterControl> aiCharacterController;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AudioSource> audioSource;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnAnimatorIK(int layerIndex) override;

  // Offers (true) or withdraws (false) the HUD's rent button for this customer.
  void ShowReceivePaymentButton(bool state);
  // Click handler of the rent button: collects the rent (the name says "clear"; it pays the club).
  void ClearPayment();
  // Handler of the assigned machine's removal.
  void OnAssignedMachineRemoved();

  void CheckReachedMachine();
  void CheckUsingMachine();
  void CheckPayingPlayer();
  void LeavingClub();
  void SetCanvasFacing();
  void UpdateRemainingUsageTimeText();
  void UpdateRemainingWaitTimeText();

  // The rent of a play: its length in minutes times the hourly rent, in single precision, rounded to
  // the nearest integer with halves to the even neighbour.
  static int Rent(float playSeconds, int rentPerHour);

  static constexpr float kReachedMachineOffset = 0.3f;
  static constexpr float kReachedSpawnPointOffset = 0.5f;
  static constexpr const char* kSitParameter = "Sit";
  static constexpr int kSitId = engine::Animator::StringToHash(kSitParameter);
  static constexpr const char* kCollectRentMessage = "Collect rent from customers";

 private:
  bool ShouldLeave() const;
  void SetSit(bool sit);
  void ShowPanel(engine::GameObject* panel, bool visible);
  void SetWalkerTarget(engine::Transform* target);
  void PlaceAt(const engine::Transform& point);
  // Drops the machine: no longer occupied by this customer, its removal no longer heard.
  void ReleaseMachine();
  void JoinInside();
  void LeaveInside();
  // The first playing frame at the machine: stops the walker, takes the stand point and the seat,
  // lights the machine's screen and shows the countdown.
  void TakeSeat(Machine& machine);
  static void ShowCountdown(const engine::Ref<engine::Text>& label, float seconds, int& shown);

  engine::Ref<Machine> subscribedMachine_;
  engine::Ref<CustomerSpawnManager> insideOf_;  // whose list of customers inside holds this one
  bool seated_ = false;  // TakeSeat done for the current play
  int shownUsageSeconds_ = -1;
  int shownWaitSeconds_ = -1;
  // The panels' facing, worked out again only once they or the camera have moved.
  engine::Vector3 facedFrom_{}, facedPanelAt_{};
  engine::Quaternion facing_{};
  bool faced_ = false;
};
