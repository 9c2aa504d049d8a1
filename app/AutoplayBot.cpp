/*
 * Drives the club scene through BotInput and tallies what comes of it. Start records the baselines
 * and launches Play, a coroutine that takes the day in order: briefing, tutorial, purchase,
 * opening, furnishing, a loop of single jobs, closing. Update runs beside it, compares customer
 * states frame by frame, answers overlays in a coroutine of their own and ends the run on a lost
 * day or a passed deadline. Success is mostly judged from the game afterwards, by coins, ownership
 * or counters, not from the press itself. Frames pass at each wait, so several objects are fetched
 * again or held in a Ref.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/BotInput.h"
#include "club/ClubEvents.h"
#include "club/building/GamingClub.h"
#include "club/camera/PlayerCamera.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/hud/ClubFormat.h"
#include "club/machines/Machine.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/placement/DummyPlaceableBase.h"
#include "club/placement/ObjectPlacement.h"
#include "club/shift/ShiftManager.h"
#include "content/club/InGameAdBoard.h"
#include "content/level/DayTutorial.h"
#include "crosspromo/PelkoAds.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "kit/GameManager.h"
#include "kit/GameTutorial.h"
#include "kit/SaveData.h"
#include "kit/TBK_IntervalAd.h"
#include "kit/level/TBK_GameController.h"
#include "services/ads/AdServices.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ingameads/InGameAdPlacement.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Vector3;
using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::TBK_GameController;
using PelkoLabs::Tobok::Generic::SaveData;
using State = CustomerBehaviour::State;

// The bot furnishes with machines facing the door (+x), from a camera looking along -x at the floor.
constexpr float kPlacementYaw = -90.0f;
constexpr float kPlacementPitch = 45.0f;
constexpr float kMachineYaw = 90.0f;

int Coins() { return SaveData::Instance ? SaveData::Instance->Coins : 0; }

// Length on the ground plane; height is left out, so a trigger or preview above the floor does not
// look farther away.
float Flat(Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

Vector3 PlayerPosition() {
  GameObject* player = GameObject::FindWithTag("Player");
  return player ? player->transform().position() : Vector3::zero();
}

// False without a shift manager, in which case DayOver stays false and only Update can end Play's
// loop.
bool ShiftEnded() {
  auto* shift = ShiftManager::Instance();
  return shift && shift->ShiftHasEnded();
}

int InsideCount() {
  auto* spawner = CustomerSpawnManager::Instance();
  return spawner ? static_cast<int>(spawner->customersInsideClubList.size()) : 0;
}

// The floor of the club: centre and extent on the ground.
bool ClubFloor(Vector3& center, Vector3& size) {
  auto* club = GamingClub::Instance();
  engine::Transform* floor = club ? club->transform().Find("Floor") : nullptr;
  auto* filter = floor ? floor->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
  if (!filter) return false;
  center = floor->position();
  size = filter->size;
  return true;
}

// The level's controller, by its tag (an index look-up, not a scan of the scene).
TBK_GameController* LevelController() {
  GameObject* obj = GameObject::FindWithTag(TBK_GameController::kTag);
  auto* controller = obj ? obj->GetComponent<TBK_GameController>() : nullptr;
  // A disabled controller counts as none, so its outcome is neither acted on nor reported.
  return controller && controller->enabled() ? controller : nullptr;
}

Vector3 InsideSpot() {
  Vector3 center, size;
  if (!ClubFloor(center, size)) return {-5, 0, 0};
  // 1.5 m in from the +x edge, where the door is: a floor centred at x = -8 and 12 m deep gives -8
  // + 6 - 1.5 = -3.5.
  return {center.x + size.x * 0.5f - 1.5f, 0, center.z};
}

// A point of the object's face (its centre, or a spot nearer its edges) that the camera sees on
// screen with nothing in front of it, in pointer coordinates.
std::optional<engine::Vector2> VisiblePoint(const engine::Camera& camera, const GameObject& object) {
  const auto* filter = object.GetComponent<engine::MeshFilter>();
  const Vector3 half = filter ? filter->size * 0.5f : Vector3::zero();
  const Vector3 middle = object.transform().position();
  // Offsets are fractions of the half size in y and z, since the face looks along x. On a face 2 m
  // high, 0.6 means 0.6 m above the centre. The centre is tried first.
  for (const auto& [up, across] :
       {std::pair{0.0f, 0.0f}, {0.6f, 0.0f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {-0.6f, -0.6f}, {-0.6f, 0.6f}}) {
    const Vector3 p = camera.WorldToScreenPoint(middle + Vector3{0, half.y * up, half.z * across});
    // Rejects points with no positive depth and points off the screen; the upper bounds are
    // exclusive because pixel coordinates start at 0.
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x >= static_cast<float>(camera.pixelWidth()) ||
        p.y >= static_cast<float>(camera.pixelHeight()))
      continue;
    const engine::Ray ray = camera.ScreenPointToRay(engine::Vector2{p.x, p.y});
    engine::RaycastHit hit;
    // The first thing the ray meets must be the object itself, compared by address, so the object
    // needs a collider to be found at all.
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit) && hit.collider &&
        &hit.collider->gameObject() == &object)
      return engine::Vector2{p.x, p.y};
  }
  return std::nullopt;
}

}  // namespace

// Takes the baselines before Play starts, because Finish, Report and CloseClub all measure against
// them. Each handler added here has its counterpart in OnDestroy.
void AutoplayBot::Start() {
  report_.coins_start = Coins();
  PelkoLabs::Tobok::Controllers::TBK_IntervalAd::OnIntervalAdShown->Add(this, &AutoplayBot::CountIntervalAd);
  ClubEvents::OnObjectPlaced.get().Add(this, &AutoplayBot::CountPlaced);
  ClubEvents::OnRepairStarted.get().Add(this, &AutoplayBot::CountRepair);
  // Objectives counts down: a value below this one later means that the day was completed.
  objectivesAtStart_ = GameManager::Instance().Objectives;
  auto* shift = ShiftManager::Instance();
  const float shiftSeconds = shift ? static_cast<float>(shift->timeInMinutes) * 60.0f : 0.0f;
  // With a shift of 5 minutes and the default overtime the limit is 300 + 600 = 900 s from now, in
  // Time::time() and not in the unscaled time that the tutorial and panel waits use.
  deadline_ = engine::Time::time() + shiftSeconds + overtimeSeconds;
  StartCoroutine(Play());
}

// Must remove exactly what Start added, since the handlers are bound to this object and the events
// outlive it.
void AutoplayBot::OnDestroy() {
  PelkoLabs::Tobok::Controllers::TBK_IntervalAd::OnIntervalAdShown->Remove(this, &AutoplayBot::CountIntervalAd);
  ClubEvents::OnObjectPlaced.get().Remove(this, &AutoplayBot::CountPlaced);
  ClubEvents::OnRepairStarted.get().Remove(this, &AutoplayBot::CountRepair);
}

void AutoplayBot::CountPlaced(PlaceableBase* placed) {
  // Other placeables, and null, fail the cast and are not counted.
  if (dynamic_cast<Machine*>(placed)) ++report_.machines_placed;
}

void AutoplayBot::CountRepair(Machine* machine) {
  // A repair announced without a machine is one of the building.
  if (machine)
    ++report_.machine_repairs;
  else
    ++report_.club_repairs;
}

// Observing and answering overlays come before the finished_ check, so that they can go on after
// the run has ended, for instance while the next scene is awaited.
void AutoplayBot::Update() {
  Observe();
  // Answering takes many frames, so closingOverlay_ keeps a second CloseOverlay from starting for
  // the same overlay. It runs beside Play because an overlay can come up in the middle of any job.
  if (!closingOverlay_ && BotInput::Overlay()) StartCoroutine(CloseOverlay());
  if (finished_) return;
  // A lost day ends the run at once: the game now waits, paused, for a button the bot has no use for.
  auto* controller = LevelController();
  if (controller && controller->outcome() == TBK_GameController::Outcome::Lost)
    Stop(kLostDay);
  else if (engine::Time::time() > deadline_)
    Stop("stuck: the day did not end in time");
}

// Completes a copy of report_ with values read now, so it can be called during the run as well as
// after it and leaves the tallies untouched.
AutoplayReport AutoplayBot::Report() const {
  AutoplayReport r = report_;
  r.coins_end = Coins();
  r.day_seconds = engine::Time::timeAsDouble();
  // The result kept by Finish also counts, because Objectives may have moved on since then, while
  // a run that is still going has only the live comparison.
  r.objective_reached = GameManager::Instance().Objectives < objectivesAtStart_ || report_.objective_reached;
  // No reason has been recorded until Finish runs, so a report taken before that was cut off from
  // outside.
  if (r.stopped_by.empty()) r.stopped_by = "time limit";
  // The level being played and its outcome so far, also when the run is cut short.
  if (auto* controller = LevelController()) {
    // When there is no controller, the level and outcome that FollowOutcome stored in report_
    // stand.
    r.level = controller->Setup.currentLevel;
    r.outcome = TBK_GameController::ToString(controller->outcome());
  }
  if (const auto* ads = services::AdServices::Simulation()) r.ads_shown = ads->adsShown();
  r.house_ads_shown = PelkoLabs::PelkoAds::PelkoAds::AdsDisplayed.get();
  return r;
}

void AutoplayBot::Finish(const std::string& why) {
  // The first reason wins; a later call changes neither the reason nor the recorded objective.
  if (finished_) return;
  report_.objective_reached = GameManager::Instance().Objectives < objectivesAtStart_;
  report_.stopped_by = why;
  finished_ = true;
  // Lets go of the input, so that nothing stays held once the bot no longer steers.
  BotInput::Release();
}

// Ends Play wherever it is waiting, which is why Update calls it, while code inside a task calls
// Finish and then returns.
void AutoplayBot::Stop(const std::string& why) {
  Finish(why);
  StopAllCoroutines();
}

// Counts what the player would see happen: plays ending, rents paid and rents walking away.
void AutoplayBot::Observe() {
  // Works on changes between two looks. A customer who enters PayingPlayer adds one to
  // customers_served; if the next change is to LeavingClub with paymentReceivedByPlayer still
  // false, it adds one to rents_lost too.
  for (auto& [customer, last] : seen_) {
    if (!customer) continue;
    const State now = customer->currentState;
    if (now == last) continue;
    if (now == State::PayingPlayer) ++report_.customers_served;
    if (last == State::PayingPlayer && now == State::LeavingClub && !customer->paymentReceivedByPlayer)
      ++report_.rents_lost;
    last = now;
  }
  // Drops entries whose customer is gone, as the Ref then reads as null; otherwise the list would
  // grow all day.
  std::erase_if(seen_, [](const auto& entry) { return !entry.first; });
  for (CustomerBehaviour* customer : CustomerBehaviour::Active()) {
    const bool known =
        std::any_of(seen_.begin(), seen_.end(), [&](const auto& e) { return e.first.get() == customer; });
    // A newcomer is stored with its present state, so that state is not counted as a change;
    // counting starts with the next one.
    if (!known) seen_.emplace_back(customer, customer->currentState);
  }
}

// The whole day as one sequence. The steps before the loop run once; a missing or unbought club
// ends the run here with a reason, while a failed walk or placement does not.
engine::Task AutoplayBot::Play() {
  co_await engine::NextFrame{};
  bool ok = false;
  // The day's briefing holds the game until the player starts the day.
  if (BotInput::IsShown("BriefStartButton")) co_await BotInput::Press("BriefStartButton", &ok);
  co_await FollowTutorial();
  auto* club = GamingClub::Instance();
  if (!club) {
    Finish("stuck: no club in this scene");
    co_return;
  }
  if (!club->owned) co_await BuyClub();
  // Fetched again because many frames pass in BuyClub, which returns no result: ownership is the
  // proof that it worked.
  club = GamingClub::Instance();
  if (!club || !club->owned) {
    Finish("stuck: could not buy the club");
    co_return;
  }
  // After the shift there is no point in opening for customers; CloseClub then does the opening it
  // needs itself.
  if (!club->opened && !ShiftEnded()) co_await UseOpenCloseButton();
  bool arrived = false;
  // The result is not looked at: the next steps walk to their own spots anyway.
  co_await BotInput::WalkTo(InsideSpot(), 0.3f, 30.0f, &arrived);
  // Before the machines stand between the bot and the back wall.
  co_await TapInGameAd();
  co_await Furnish();

  // One job per pass, then everything is judged afresh, because customers and machines change
  // while the bot walks. The building comes first, then a waiting rent, then a worn machine, so a
  // repair never goes ahead of a customer ready to pay.
  while (!DayOver()) {
    auto* maintenance = ClubMaintenanceManager::Instance();
    if (maintenance && maintenance->RepairRequired() && !maintenance->IsRepairing() &&
        BotInput::IsShown("ClubMaintenanceButton")) {
      co_await RepairBuilding();
      continue;
    }
    if (CustomerBehaviour* customer = NextPayingCustomer()) {
      co_await CollectRent(customer);
      continue;
    }
    if (Machine* machine = NextDamagedMachine()) {
      co_await RepairMachine(machine);
      continue;
    }
    // Nothing to do: look again four times a second. This wait also hands control back to the
    // game.
    co_await engine::WaitForSeconds{0.25f};
  }
  co_await CloseClub();
}

// The end of the shift alone is not enough: customers may still be inside or waiting to pay, and
// leaving the loop then would give up their rent.
bool AutoplayBot::DayOver() const { return ShiftEnded() && InsideCount() == 0 && !NextPayingCustomer(); }

// Needs GamingClub::Instance() to exist, which Play checks just before. Each step waits for what
// the previous one brings up and gives up quietly if it does not appear.
engine::Task AutoplayBot::BuyClub() {
  auto* club = GamingClub::Instance();
  engine::Transform* trigger = club->clubPurchaseTrigger ? &club->clubPurchaseTrigger->transform() : nullptr;
  if (!trigger) co_return;
  Vector3 spot = trigger->position();
  // Trigger positions may lie above the ground, but the player walks on it.
  spot.y = 0;
  bool ok = false;
  co_await BotInput::WalkTo(spot, 0.3f, 40.0f, &ok);
  co_await BotInput::WaitShown("PurchaseClubButton", 2.0f, &ok);
  if (!ok) co_return;
  co_await BotInput::Press("PurchaseClubButton", &ok);
  co_await BotInput::WaitShown("ClubNameInputPanel", 1.0f, &ok);
  if (!ok) co_return;
  co_await BotInput::Type("ClubNameInputField", clubName, &ok);
  // The price is taken as the drop in coins across the saving of the name: 9000 before and 4000
  // after adds 5000.
  const int before = Coins();
  co_await BotInput::Press("SaveClubNameButton", &ok);
  report_.coins_spent += before - Coins();
  if (GamingClub::Instance() && GamingClub::Instance()->owned) report_.club_bought = true;
}

// Walks to the open/close point by the door and presses the button once.
engine::Task AutoplayBot::UseOpenCloseButton() {
  auto* club = GamingClub::Instance();
  if (!club || !club->clubOpenCloseTrigger) co_return;
  Vector3 spot = club->clubOpenCloseTrigger->transform().position();
  spot.y = 0;
  bool ok = false;
  co_await BotInput::WalkTo(spot, 0.25f, 40.0f, &ok);
  co_await BotInput::WaitShown("ClubOpenCloseButton", 2.0f, &ok);
  // The same button opens and closes, and no result is passed back; CloseClub looks at opened
  // before and after.
  if (ok) co_await BotInput::Press("ClubOpenCloseButton", &ok);
}

// Worked out anew from the floor on each call; with no floor there are no slots, and Furnish does
// nothing.
std::vector<AutoplayBot::Slot> AutoplayBot::Slots() const {
  std::vector<Slot> slots;
  Vector3 center, size;
  if (!ClubFloor(center, size)) return slots;
  // The back wall is at the low x end. For a floor 12 by 12 m centred at x = -8 it is at -14,
  // which puts the columns at -12.6 and -8.
  const float back = center.x - size.x * 0.5f;
  // Two columns facing the door, the back one first; rows 3.5 m apart leave each machine's waiting
  // customer room beside it.
  for (const float depth : {1.4f, 6.0f}) {
    // Keeps 3 m free between a column and the front edge. In that example the second column needs
    // -14 + 6 + 3 = -5, well short of the edge at -2.
    if (back + depth + 3.0f > center.x + size.x * 0.5f) continue;
    for (const float row : {-3.5f, 0.0f, 3.5f}) {
      // Keeps 2.3 m to the side walls: the outer rows need 5.8 m of half width, so they fit a
      // floor 12 m wide, but one of 11 m gets the middle row only.
      if (std::fabs(row) + 2.3f > size.z * 0.5f) continue;
      slots.push_back({{back + depth, 0, center.z + row}});
    }
  }
  return slots;
}

bool AutoplayBot::SlotTaken(const Slot& slot) const {
  // 1.2 m allows for a machine set down a little off its slot, yet stays far below the 3.5 m
  // between rows, so a neighbour does not block the slot.
  for (Machine* machine : Machine::Active())
    if (Flat(machine->transform().position() - slot.position) < 1.2f) return true;
  return false;
}

// The index is into the first category's objectsList, the same list PlaceMachine reads, so both
// must keep using that category.
int AutoplayBot::ChooseMachine() const {
  auto* placement = ObjectPlacement::Instance();
  if (!placement || placement->placeablesList.empty()) return -1;
  // The dearest machine the spare coins cover: in this club the rent grows with the price.
  const auto& items = placement->placeablesList.front().objectsList;
  int best = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With 10000 coins and 2500 in reserve the limit is 7500: of prices 3000, 7000 and 8000 the
    // one at 7000 is chosen. On equal prices the earlier item stays.
    if (items[i].price > Coins() - reserveCoins) continue;
    if (best < 0 || items[i].price > items[static_cast<std::size_t>(best)].price) best = static_cast<int>(i);
  }
  return best;
}

// Coins are read again for each slot, so the choice may get cheaper as money runs out, until
// nothing fits and furnishing stops. A slot whose placement failed is skipped, not tried again.
engine::Task AutoplayBot::Furnish() {
  for (const Slot& slot : Slots()) {
    if (ShiftEnded()) break;
    if (SlotTaken(slot)) continue;
    const int item = ChooseMachine();
    if (item < 0) break;
    bool placed = false;
    co_await PlaceMachine(slot, item, &placed);
  }
}

// Turns an angle into a drag across the touch field by dividing by the camera's degrees per unit
// of drag: from 0 to -90 at a sensivity of 0.5 takes dx = -180. A sensivity of zero or less would
// make the division meaningless, so it returns early.
engine::Task AutoplayBot::LookAt(float yaw, float pitch) {
  auto* camera = engine::FindObjectOfType<PlayerCamera>();
  if (!camera || camera->sensivity <= 0.0f) co_return;
  const float dx = (yaw - camera->horizontal) / camera->sensivity;
  const float dy = (pitch - camera->vertical) / camera->sensivity * (camera->invertY ? -1.0f : 1.0f);
  // Already within one unit on both axes, so no drag is needed.
  if (std::fabs(dx) < 1.0f && std::fabs(dy) < 1.0f) co_return;
  bool ok = false;
  co_await BotInput::Drag("TouchField", {dx, dy}, 20, &ok);
}

engine::Task AutoplayBot::TapInGameAd() {
  GameObject* board = GameObject::Find(content::kInGameAdBoard);
  // Held in a Ref because the walk and the camera waits take many frames; the checks for null
  // further down rely on it.
  engine::Ref<services::InGameAdPlacement> placement(board ? board->GetComponent<services::InGameAdPlacement>()
                                                           : nullptr);
  if (!placement) co_return;
  // From the middle of the floor the camera behind the player is inside the club, not behind its
  // front wall.
  Vector3 center, size;
  if (!ClubFloor(center, size)) co_return;
  bool ok = false;
  co_await BotInput::WalkTo({center.x, 0, center.z}, 0.3f, 20.0f, &ok);
  // Look along -x at the wall, level and then a little higher, until some part of the screen is in
  // sight with nothing (a machine, a customer) in front of it.
  for (const float pitch : {0.0f, 10.0f, 20.0f}) {
    co_await LookAt(kPlacementYaw, pitch);
    co_await engine::WaitForSeconds{0.8f};  // the camera eases to its new angle
    engine::Camera* camera = engine::Camera::main();
    if (!placement || !camera) co_return;
    const std::optional<engine::Vector2> point = VisiblePoint(*camera, placement->gameObject());
    // Hidden or off screen at this pitch, so try the next one; after the last the bot moves on
    // without a tap.
    if (!point) continue;
    const int before = placement->interactions;
    co_await BotInput::TapAt(*point, &ok);
    // The tap counts only if the placement registered it. Either way the method returns, so there
    // is one tap at most.
    if (placement && placement->interactions > before) ++report_.ingame_ad_taps;
    co_return;
  }
}

// Each button is pressed only if it shows, so this works from whatever stage a placement broke off
// at.
engine::Task AutoplayBot::LeavePlacement() {
  bool ok = false;
  if (BotInput::IsShown("ExitObjectPlacementModeButton"))
    co_await BotInput::Press("ExitObjectPlacementModeButton", &ok);
  if (BotInput::IsShown("CancelSelectionButton")) co_await BotInput::Press("CancelSelectionButton", &ok);
}

// Buys and sets down one machine: open placement mode, pick the item by its label, then steer the
// preview by moving the player. objectIndex must come from ChooseMachine, since it is used
// unchecked, and the outcome is written to *placed.
engine::Task AutoplayBot::PlaceMachine(Slot slot, int objectIndex, bool* placed) {
  *placed = false;
  auto* placement = ObjectPlacement::Instance();
  if (!placement) co_return;
  const auto& category = placement->placeablesList.front();
  const std::string itemName = category.objectsList[static_cast<std::size_t>(objectIndex)].name;
  const int coinsBefore = Coins();

  // Stand in front of the slot, looking back at it; the preview lands about this far ahead.
  bool ok = false;
  // For a slot at x = -12.6, z = 0 the player stands at x = -10.4, z = -0.5.
  co_await BotInput::WalkTo(slot.position + Vector3{2.2f, 0, -0.5f}, 0.2f, 30.0f, &ok);
  co_await BotInput::WaitShown("ObjectPlacementModeButton", 1.0f, &ok);
  // Placement mode has not been entered yet, so there is nothing to leave.
  if (!ok) co_return;
  co_await BotInput::Press("ObjectPlacementModeButton", &ok);
  co_await BotInput::PressLabelled(category.categoryName, &ok);
  co_await BotInput::PressLabelled(itemName, &ok);
  // ok speaks for the last press only; the preview object shows that the selection as a whole
  // worked.
  if (!ok || !placement->dummyObject) {
    co_await LeavePlacement();
    co_return;
  }
  co_await LookAt(kPlacementYaw, kPlacementPitch);
  co_await engine::WaitForSeconds{0.8f};  // the camera eases to its aiming offset

  // Turn the preview to face the door.
  for (int turns = 0; turns < 8 && placement->dummyObject; ++turns) {
    const Vector3 forward = placement->dummyObject->transform().forward();
    const Vector3 wanted = engine::Quaternion::Euler(0, kMachineYaw, 0) * Vector3::forward();
    // A dot product above 0.99 means within about 8 degrees. Eight turns at most, so a preview
    // that does not respond cannot hold the bot here.
    if (Vector3::Dot(forward, wanted) > 0.99f) break;
    co_await BotInput::Press("AntiClockwiseRotationButton", &ok);
  }
  // Walk until the preview stands on the slot: it moves with the player.
  for (int step = 0; step < 4 && placement->dummyObject; ++step) {
    Vector3 error = placement->dummyObject->transform().position() - slot.position;
    error.y = 0;
    if (Flat(error) < 0.08f) break;
    // The player moves by the opposite of the preview's error: a preview 0.4 m too far towards +x
    // sends the player 0.4 m towards -x. The loop repeats because one walk may not land exactly.
    co_await BotInput::WalkTo(PlayerPosition() - error, 0.03f, 4.0f, &ok);
    co_await engine::WaitForSeconds{0.4f};
  }
  co_await engine::NextFrame{};
  if (BotInput::IsShown("PlaceObjectButton")) co_await BotInput::Press("PlaceObjectButton", &ok);
  *placed = Coins() < coinsBefore;
  report_.coins_spent += coinsBefore - Coins();
  // Coins that did not drop mean that no machine was bought, and the preview must not stay in hand
  // for the next job.
  if (!*placed) co_await LeavePlacement();
}

// The nearest customer ready to pay, or null; on equal distances the earlier in the list stays.
CustomerBehaviour* AutoplayBot::NextPayingCustomer() const {
  CustomerBehaviour* best = nullptr;
  float bestDistance = 0.0f;
  const Vector3 at = PlayerPosition();
  for (CustomerBehaviour* c : CustomerBehaviour::Active()) {
    // Customers without a machine are left out because CollectRent returns at once for them, and
    // Play would choose the same one over and over.
    if (c->currentState != State::PayingPlayer || c->paymentReceivedByPlayer || !c->assignedMachine) continue;
    const float d = Flat(c->transform().position() - at);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

Machine* AutoplayBot::NextDamagedMachine() const {
  for (Machine* m : Machine::Active())
    if (m->IsDamaged() && !m->repairing && m->repairCost <= Coins() && m->machineActionsTrigger &&
        m->machineActionsTrigger->activeInHierarchy())
      return m;
  return nullptr;
}

// Takes a Ref because the customer may leave or be destroyed during the walk.
engine::Task AutoplayBot::CollectRent(engine::Ref<CustomerBehaviour> customer) {
  Machine* machine = customer ? customer->assignedMachine.get() : nullptr;
  if (!machine) co_return;
  // It waits at its machine's pay point; meet it there.
  Vector3 spot = machine->customerWaitToPayRentPoint ? machine->customerWaitToPayRentPoint->position()
                                                     : customer->transform().position();
  spot.y = 0;
  bool ok = false;
  co_await BotInput::WalkTo(spot, 0.45f, 20.0f, &ok);
  // Gone or no longer paying: nothing to collect, and Observe keeps the count of lost rents.
  if (!customer || customer->currentState != State::PayingPlayer) co_return;
  co_await BotInput::WaitShown("ReceiveRentButton", 1.0f, &ok);
  if (!ok) {
    // Already standing in its trigger when it opened elsewhere: step out and back in.
    co_await BotInput::WalkTo(spot + Vector3{1.5f, 0, 0}, 0.3f, 3.0f, &ok);
    co_await BotInput::WalkTo(spot, 0.45f, 3.0f, &ok);
    co_await BotInput::WaitShown("ReceiveRentButton", 1.0f, &ok);
    if (!ok) co_return;
  }
  const int before = Coins();
  co_await BotInput::Press("ReceiveRentButton", &ok);
  // Only a rise in coins counts as a rent: from 450 to 600 adds one rent and 150 of income.
  if (Coins() > before) {
    ++report_.rents_collected;
    report_.rent_income += Coins() - before;
  }
}

engine::Task AutoplayBot::RepairMachine(engine::Ref<Machine> machine) {
  if (!machine || !machine->machineActionsTrigger) co_return;
  Vector3 spot = machine->machineActionsTrigger->transform().position();
  spot.y = 0;
  bool ok = false;
  co_await BotInput::WalkTo(spot, 0.25f, 20.0f, &ok);
  co_await BotInput::WaitShown("RepairObjectButton", 1.0f, &ok);
  // No button, or the machine is gone: step out of the trigger, so that a later try enters it
  // afresh.
  if (!ok || !machine) {
    co_await BotInput::WalkTo(spot + Vector3{1.6f, 0, 0}, 0.3f, 3.0f, &ok);
    co_return;
  }
  const int before = Coins();
  co_await BotInput::Press("RepairObjectButton", &ok);
  // Only the cost is noted here; the repair itself is counted by CountRepair when the club
  // announces it.
  report_.coins_spent += before - Coins();
  // Step out of the machine's trigger, so that its remove button is not left on offer.
  co_await BotInput::WalkTo(spot + Vector3{1.6f, 0, 0}, 0.3f, 3.0f, &ok);
}

engine::Task AutoplayBot::RepairBuilding() {
  bool ok = false;
  co_await BotInput::Press("ClubMaintenanceButton", &ok);
  co_await BotInput::WaitShown("MaintenanceSelectPanel", 1.0f, &ok);
  auto* maintenance = ClubMaintenanceManager::Instance();
  if (!ok || !maintenance) co_return;
  // The cheapest finish the coins cover.
  int choice = -1;
  for (std::size_t i = 0; i < maintenance->maintenanceData.size(); ++i) {
    const int price = maintenance->maintenanceData[i].price;
    // Coins are compared with <=, so a finish that costs exactly what is left can be chosen.
    if (price <= Coins() &&
        (choice < 0 || price < maintenance->maintenanceData[static_cast<std::size_t>(choice)].price))
      choice = static_cast<int>(i);
  }
  const int before = Coins();
  const bool affordable = choice >= 0;
  if (affordable)
    co_await BotInput::PressLabelled(
        ClubFormat::Price(maintenance->maintenanceData[static_cast<std::size_t>(choice)].price), &ok);
  report_.coins_spent += before - Coins();
  // Fetched again after the press, since IsRepairing decides whether it worked.
  maintenance = ClubMaintenanceManager::Instance();
  if (!affordable || !maintenance || !maintenance->IsRepairing()) {
    if (BotInput::IsShown("CloseNotEnoughMoneyButton")) co_await BotInput::Press("CloseNotEnoughMoneyButton", &ok);
    if (BotInput::IsShown("CloseMaintenanceButton")) co_await BotInput::Press("CloseMaintenanceButton", &ok);
    // The repair is still required, and Play puts it first; without this pause the panel would be
    // opened again at once.
    co_await engine::WaitForSeconds{2.0f};
  }
}

engine::Task AutoplayBot::CloseClub() {
  // Only a closing after the shift ends the day: a club that stayed shut is opened and closed again.
  if (GamingClub::Instance() && !GamingClub::Instance()->opened) co_await UseOpenCloseButton();
  // Tries again about once a second while the club stays open. The loop has no limit of its own;
  // Update's deadline ends it.
  while (GamingClub::Instance() && GamingClub::Instance()->opened) {
    const int before = Coins();
    co_await UseOpenCloseButton();
    // What the closing press brings in is booked as the reward; a refused closing leaves coins as
    // they were and adds nothing.
    report_.level_reward += Coins() - before;
    if (GamingClub::Instance() && GamingClub::Instance()->opened)
      co_await engine::WaitForSeconds{1.0f};  // someone is still inside
  }
  co_await engine::NextFrame{};
  // Objectives has not gone down, so the closing did not count as a completed day.
  if (GameManager::Instance().Objectives >= objectivesAtStart_) {
    Finish("stuck: closing did not complete the day");
    co_return;
  }
  co_await FollowOutcome();
}

engine::Task AutoplayBot::FollowTutorial() {
  // Reads each instruction of the day's tutorial and dismisses it, as a new player would.
  const float deadline = engine::Time::unscaledTime() + 60.0f;
  for (;;) {
    co_await engine::NextFrame{};
    // Looked up again every frame, because the tutorial may finish or vanish between two
    // instructions.
    auto* tutorial = engine::FindObjectOfType<PelkoLabs::Tobok::Controllers::GameTutorial>();
    if (!tutorial || tutorial->finished() || engine::Time::unscaledTime() > deadline) co_return;
    // Between instructions there may be no such button; the loop then just waits for the next
    // frame.
    if (BotInput::ButtonLabelled(content::level::kTutorialButtonLabel)) {
      bool ok = false;
      co_await BotInput::PressLabelled(content::level::kTutorialButtonLabel, &ok);
    }
  }
}

engine::Task AutoplayBot::CloseOverlay() {
  // Set before the first wait, so that Update sees it on the next frame, and cleared only when the
  // answer is complete.
  closingOverlay_ = true;
  BotInput::OverlayAnswer answer;
  co_await BotInput::AnswerOverlay(&answer);
  if (answer.adClosed) ++report_.ads_closed;
  if (answer.houseAdClosed) ++report_.house_ads_closed;
  closingOverlay_ = false;
}

engine::Task AutoplayBot::FollowOutcome() {
  bool shown = false;
  const std::string button = goHome ? "CompleteHomeButton" : "CompleteNextButton";
  co_await BotInput::WaitShown(button, 30.0f, &shown);
  auto* controller = LevelController();
  if (controller) {
    // Stored before the button is pressed, because the press leads out of this scene and its
    // controller may be gone when Report is called.
    report_.level = controller->Setup.currentLevel;
    report_.outcome = TBK_GameController::ToString(controller->outcome());
  }
  if (shown) {
    // A player reads the panel first; the level's interstitial comes up meanwhile and is closed
    // before "Next" can be pressed.
    const float readUntil = engine::Time::unscaledTime() + 3.0f;
    while (engine::Time::unscaledTime() < readUntil) co_await engine::NextFrame{};
    bool ok = false;
    // If the press fails, both flags stay false, and whoever waits for the next scene can tell.
    co_await BotInput::Press(button, &ok);
    (goHome ? pressedHome_ : pressedNext_) = ok;
  }
  // Comes last, so that the pressed flags are already set when finished() turns true. The reason
  // holds without the panel too, as CloseClub has already seen Objectives go down.
  Finish("objective");
}

}  // namespace app
