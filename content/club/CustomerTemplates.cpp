#include "content/club/CustomerTemplates.h"

#include <memory>

#include "club/camera/TriggerEvents.h"
#include "club/customers/CustomerAnimation.h"
#include "club/customers/CustomerBehaviour.h"
#include "content/club/ClubLayers.h"
#include "content/club/SceneKit.h"
#include "content/club/UiKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/characters/AICharacterControl.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WorldCanvasSizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::CustomerTemplates {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The legs hang from pivots of their own below the hips, not from leg bones: the animator's hand pass
// puts the limb bones back to rest every frame, which would undo a seated pose.
constexpr const char* kLeftLeg = "Hips/LeftLegPivot";
constexpr const char* kRightLeg = "Hips/RightLegPivot";

// The clips write every frame; an unchanged value is not written again, so that a customer holding a
// pose does not mark its whole body (and the panels on its head) as moved.
void SetLocalY(Transform& t, float y) {
  Vector3 p = t.localPosition();
  if (p.y == y) return;
  p.y = y;
  t.SetLocalPosition(p);
}

void SetPitch(Transform& t, float degrees) {
  const engine::Quaternion q = engine::Quaternion::Euler(degrees, 0, 0);
  const engine::Quaternion now = t.localRotation();
  if (now.x == q.x && now.y == q.y && now.z == q.z && now.w == q.w) return;
  t.SetLocalRotation(q);
}

// The humanoid bones of a customer, at the heights of the engine's standard skeleton but with fewer
// levels (no spine, neck or shoulder bones): every world position is worked out through the parents,
// and the hands are placed on the machine every frame. The legs are no bones (see kLeftLeg).
void BuildSkeleton(GameObject& root, engine::Animator& animator, float h) {
  using B = engine::HumanBodyBones;
  auto bone = [&animator](B which, const char* name, Transform* parent, Vector3 offset) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(offset);
    animator.SetBoneTransform(which, &go->transform());
    return &go->transform();
  };
  Transform* hips = bone(B::Hips, "Hips", &root.transform(), {0, 0.53f * h, 0});
  Transform* chest = bone(B::Chest, "Chest", hips, {0, 0.20f * h, 0});
  bone(B::Head, "Head", chest, {0, 0.17f * h, 0});
  for (const bool left : {true, false}) {
    const float s = left ? -1.0f : 1.0f;  // left is -x when facing +z
    Transform* upper = bone(left ? B::LeftUpperArm : B::RightUpperArm, left ? "LeftUpperArm" : "RightUpperArm", chest,
                            {s * 0.13f * h, 0.10f * h, 0});
    Transform* lower = bone(left ? B::LeftLowerArm : B::RightLowerArm, left ? "LeftLowerArm" : "RightLowerArm", upper,
                            {0, -0.16f * h, 0.01f * h});
    bone(left ? B::LeftHand : B::RightHand, left ? "LeftHand" : "RightHand", lower, {0, -0.15f * h, 0});
  }
}

// A held pose, set once as the state is entered (an event, not curves sampled every frame): most
// customers hold one for a whole play.
std::shared_ptr<AnimationClip> Pose(const std::string& name, float hipsY, float legPitch) {
  auto clip = AnimationClip::Create(name, 1.0f, false);
  clip->AddEvent(0.0f, "", [hipsY, legPitch](GameObject& root) {
    if (Transform* hips = root.transform().Find("Hips")) SetLocalY(*hips, hipsY);
    for (const char* leg : {kLeftLeg, kRightLeg})
      if (Transform* t = root.transform().Find(leg)) SetPitch(*t, legPitch);
  });
  return clip;
}

std::shared_ptr<AnimationClip> Walk(float hipsY) {
  const float stride = 28.0f, bob = 0.03f, period = 0.8f;
  auto clip = AnimationClip::Create("Walk", period, true);
  clip->AddCurve<Transform>("Hips", SetLocalY,
                            AnimationCurve({{0, hipsY},
                                            {period * 0.25f, hipsY + bob},
                                            {period * 0.5f, hipsY},
                                            {period * 0.75f, hipsY + bob},
                                            {period, hipsY}},
                                           true));
  clip->AddCurve<Transform>(kLeftLeg, SetPitch,
                            AnimationCurve({{0, stride}, {period * 0.5f, -stride}, {period, stride}}, true));
  clip->AddCurve<Transform>(kRightLeg, SetPitch,
                            AnimationCurve({{0, -stride}, {period * 0.5f, stride}, {period, -stride}}, true));
  return clip;
}

// Standing, walking and sitting; seated the hips drop to seat height and the legs point forward.
std::shared_ptr<engine::AnimatorController> Controller(float height) {
  const float hipsY = 0.53f * height;
  auto c = std::make_shared<engine::AnimatorController>("Customer");
  c->AddBool(CustomerBehaviour::kSitParameter);
  c->AddFloat(CustomerAnimation::kForwardParameter);
  c->AddState("Idle", Pose("Idle", hipsY, 0.0f));
  c->AddState("Walk", Walk(hipsY));
  c->AddState("Sit", Pose("Sit", hipsY - 0.22f * height, -85.0f));
  c->AddAnyStateTransition("Sit").If(CustomerBehaviour::kSitParameter);
  c->AddTransition("Sit", "Idle").IfNot(CustomerBehaviour::kSitParameter);
  c->AddTransition("Idle", "Walk").Greater(CustomerAnimation::kForwardParameter, 0.1f);
  c->AddTransition("Walk", "Idle").Less(CustomerAnimation::kForwardParameter, 0.1f);
  return c;
}

GameObject& BoneObject(engine::Animator& animator, engine::HumanBodyBones bone) {
  return animator.GetBoneTransform(bone)->gameObject();
}

void BuildBody(GameObject& root, engine::Animator& animator, const CustomerLookConfig& look) {
  using B = engine::HumanBodyBones;
  const float h = look.height, w = look.build;
  GameObject& hips = BoneObject(animator, B::Hips);
  SceneKit::AddBox(hips, "Pelvis", {0, 0, 0}, {0.2f * h * w, 0.08f * h, 0.12f * h * w}, look.pantsColor);
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;
    GameObject* pivot = GameObject::Create(side == 0 ? "LeftLegPivot" : "RightLegPivot", &hips.transform());
    pivot->transform().SetLocalPosition({s * 0.05f * h * w, -0.03f * h, 0});
    SceneKit::AddBox(*pivot, "Leg", {0, -0.24f * h, 0}, {0.075f * h * w, 0.48f * h, 0.08f * h * w}, look.pantsColor);
    SceneKit::AddBox(*pivot, "Shoe", {0, -0.48f * h, 0.03f * h}, {0.08f * h * w, 0.04f * h, 0.14f * h},
                     {0.1f, 0.1f, 0.1f, 1});
  }
  GameObject& chest = BoneObject(animator, B::Chest);
  SceneKit::AddBox(chest, "Torso", {0, 0.02f * h, 0}, {0.24f * h * w, 0.3f * h, 0.13f * h * w}, look.shirtColor);
  GameObject& head = BoneObject(animator, B::Head);
  SceneKit::AddBox(head, "Face", {0, 0.06f * h, 0}, {0.11f * h, 0.13f * h, 0.12f * h}, look.skinColor);
  SceneKit::AddBox(head, "Hair", {0, 0.13f * h, -0.01f * h}, {0.118f * h, 0.03f * h, 0.125f * h}, look.hairColor);
  if (look.cap)
    SceneKit::AddBox(head, "Cap", {0, 0.145f * h, 0.02f * h}, {0.125f * h, 0.03f * h, 0.16f * h}, look.shirtColor);
  for (B upper : {B::LeftUpperArm, B::RightUpperArm})
    SceneKit::AddBox(BoneObject(animator, upper), "Sleeve", {0, -0.08f * h, 0},
                     {0.06f * h * w, 0.17f * h, 0.06f * h * w}, look.shirtColor);
  for (B lower : {B::LeftLowerArm, B::RightLowerArm})
    SceneKit::AddBox(BoneObject(animator, lower), "Forearm", {0, -0.075f * h, 0}, {0.05f * h, 0.15f * h, 0.05f * h},
                     look.skinColor);
  SceneKit::AddBlobShadow(root, {0.36f * h * w, 0.36f * h * w}, 0.4f);
}

// A coloured panel with the countdown on it: blue while playing, green while the rent is due. Few
// nodes: every customer carries two, and the panels are laid out again whenever the head moves.
engine::Text* CountdownPanel(Transform* canvas, const std::string& name, engine::Vector2 position, Color color,
                             engine::Ref<GameObject>& panelOut) {
  engine::Image* panel = UiKit::Panel(canvas, name, UiKit::kCenter, position, {200, 76}, color);
  panel->raycastTarget = false;
  engine::Text* label = UiKit::Label(&panel->transform(), "RemainingTimeText", "00:00", 40);
  panelOut = &panel->gameObject();
  panel->gameObject().SetActive(false);
  return label;
}

// World-space panels over the head, attached to the head bone when the customer starts.
void BuildCountdowns(GameObject& root, CustomerBehaviour& customer, const CustomersConfig& config, float height) {
  GameObject* canvasObj = UiKit::Node("CustomerCanvas", &root.transform());
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  // Nothing on it is pressed (the rent is collected with the HUD's button): pointer hit tests
  // skip it instead of walking one canvas per customer every frame.
  canvas->receivesPointerEvents = false;
  if (auto* rect = UiKit::RectOf(*canvasObj)) rect->SetSizeDelta({220, 90});
  canvasObj->transform().SetLocalPosition({0, height + config.panelHeight, 0});
  canvasObj->transform().SetLocalScale({0.006f, 0.006f, 0.006f});
  auto* sizer = canvasObj->AddComponent<engine::WorldCanvasSizer>();
  sizer->minPixelHeight = config.panelPixelHeightMinMax.x;
  sizer->maxPixelHeight = config.panelPixelHeightMinMax.y;
  customer.myCanvasObj = canvasObj;
  customer.remainingUsageTimeText = CountdownPanel(&canvasObj->transform(), "UsageTimePanel", {0, 0},
                                                   {0.1f, 0.35f, 0.75f, 0.9f}, customer.usageTimePanel);
  customer.remainingWaitTimeText = CountdownPanel(&canvasObj->transform(), "WaitTimePanel", {0, 0},
                                                  {0.15f, 0.6f, 0.25f, 0.9f}, customer.waitTimePanel);
}

// The player collects the rent standing in this volume; it is active only while the customer waits.
void BuildRentTrigger(GameObject& root, CustomerBehaviour& customer) {
  GameObject* trigger = GameObject::Create("ReceiveRentTrigger", &root.transform());
  trigger->SetLayer(ClubLayers::kTrigger);
  SceneKit::AddBoxCollider(*trigger, {1.6f, 2.0f, 1.6f}, {0, 1.0f, 0}, true);
  auto* relay = trigger->AddComponent<TriggerEvents>();
  relay->triggerEventsList.emplace_back();
  auto& entry = relay->triggerEventsList.back();
  entry.compareTag = true;
  entry.tag = "Player";
  engine::Ref<CustomerBehaviour> ref = &customer;
  entry.onTriggerEnter.Add([ref] {
    if (ref) ref->ShowReceivePaymentButton(true);
  });
  entry.onTriggerExit.Add([ref] {
    if (ref) ref->ShowReceivePaymentButton(false);
  });
  trigger->SetActive(false);
  customer.playerReceiveRentTrigger = trigger;
}

void BuildCustomer(GameObject& root, const CustomersConfig& config, const CustomerLookConfig& look,
                   const std::shared_ptr<engine::AnimatorController>& controller,
                   const std::shared_ptr<engine::AudioClip>& rentPaid) {
  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->speed = config.walkSpeed;
  agent->stoppingDistance = config.stoppingDistance;
  agent->height = look.height;
  // Customers steer around each other and the player on their way; their paths stay their own.
  agent->radius = 0.3f * look.build;
  agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::MedQualityObstacleAvoidance;
  agent->avoidanceRange = 2.0f;
  root.AddComponent<engine::AICharacterControl>();
  auto* animator = root.AddComponent<engine::Animator>();
  // Headless, a customer's walk cycle and hands on the controls are for nobody's eyes.
  animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
  BuildSkeleton(root, *animator, look.height);
  animator->SetController(controller);
  BuildBody(root, *animator, look);
  root.AddComponent<engine::AudioSource>();
  root.AddComponent<CustomerAnimation>();
  auto* customer = root.AddComponent<CustomerBehaviour>();
  customer->machineUsageTimeMinMax = {config.machineUsageTimeMinMax.x, config.machineUsageTimeMinMax.y};
  customer->waitTimeMinMax = {config.waitTimeMinMax.x, config.waitTimeMinMax.y};
  customer->rentPaidSound = rentPaid;
  BuildCountdowns(root, *customer, config, look.height);
  BuildRentTrigger(root, *customer);
}

}  // namespace

engine::Animator* BuildFigure(GameObject& root, const CustomerLookConfig& look) {
  auto* animator = root.AddComponent<engine::Animator>();
  animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
  BuildSkeleton(root, *animator, look.height);
  animator->SetController(Controller(look.height));
  BuildBody(root, *animator, look);
  return animator;
}

std::string TemplatePath(const CustomerLookConfig& look) { return "Club/Customers/" + look.name; }

void Register(const CustomersConfig& config) {
  const auto rentPaid = config.rentPaidSound.empty() ? nullptr : engine::AudioClip::Load(config.rentPaidSound);
  for (const auto& look : config.looks) {
    auto controller = Controller(look.height);
    engine::Prefab prefab;
    prefab.name = "Customer " + look.name;
    prefab.build = [config, look, controller, rentPaid](GameObject& root) {
      BuildCustomer(root, config, look, controller, rentPaid);
    };
    engine::Resources::RegisterPrefab(TemplatePath(look), std::move(prefab));
  }
}

std::vector<engine::Prefab> Load(const CustomersConfig& config) {
  std::vector<engine::Prefab> prefabs;
  for (const auto& look : config.looks)
    if (const engine::Prefab* p = engine::Resources::LoadPrefab(TemplatePath(look))) prefabs.push_back(*p);
  return prefabs;
}

}  // namespace content::CustomerTemplates
