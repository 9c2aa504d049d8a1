/*
 * Builds the gameplay scene in code: a build function is registered under a scene name, and when
 * run it loads the configuration and creates managers, world, HUD, club, player and camera. The
 * parts are joined while they are built, by plain pointers and by callbacks that capture
 * references, so the order matters. The HUD has to exist before the club, whose trigger volumes
 * show and hide HUD buttons, and the club before the ad board and day logic that receive it.
 * Player and volumes find each other through the "Player" tag.
 */
#include "content/club/GamePlayScene.h"

#include "club/building/GamingClub.h"
#include "club/building/SlidingDoor.h"
#include "club/camera/MobileInputs.h"
#include "club/camera/PlayerCamera.h"
#include "club/camera/TriggerEvents.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PlaceableManager.h"
#include "club/shift/ShiftManager.h"
#include "content/club/ClubCatalogue.h"
#include "content/club/ClubConfig.h"
#include "content/club/ClubDay.h"
#include "content/club/ClubHud.h"
#include "content/club/ClubLayers.h"
#include "content/club/ClubTextures.h"
#include "content/club/InGameAdBoard.h"
#include "content/club/SceneKit.h"
#include "content/club/UiKit.h"
#include "content/kit/IntervalAdObject.h"
#include "content/level/LevelControllerContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/characters/ThirdPersonCharacter.h"
#include "engine/characters/ThirdPersonUserControl.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "content/screens/SoundAndSettings.h"
#include "kit/ScreenStartup.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// A trigger volume whose contacts with the player run `enter` and `exit`.
GameObject* PlayerVolume(const std::string& name, const VolumeConfig& volume, engine::Transform* parent,
                         std::function<void()> enter, std::function<void()> exit) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->SetLayer(ClubLayers::kTrigger);
  // The configured centre is a world position, whatever the parent; the collider adds no offset of
  // its own.
  obj->transform().SetPosition(volume.center);
  SceneKit::AddBoxCollider(*obj, volume.size, Vector3::zero(), true);
  auto* relay = obj->AddComponent<TriggerEvents>();
  // The entry is added first and then filled in place through the reference, which should not be
  // kept once more entries are added.
  relay->triggerEventsList.emplace_back();
  auto& entry = relay->triggerEventsList.back();
  // The tag must match the one given to the player object, otherwise neither callback runs for it;
  // customers crossing the volume are ignored.
  entry.compareTag = true;
  entry.tag = "Player";
  entry.onTriggerEnter.Add(std::move(enter));
  entry.onTriggerExit.Add(std::move(exit));
  return obj;
}

// Makes a callback that sets a button's visibility to a fixed value. The reference is copied when
// the callback is made, so the button must already be assigned then, and it is tested again on
// each call, so an empty one is skipped.
std::function<void()> ShowButton(engine::Ref<engine::Button> button, bool visible) {
  return [button, visible] {
    if (button) button->gameObject().SetActive(visible);
  };
}

// An empty path means that no sound is configured and gives a null clip without trying to load
// anything.
std::shared_ptr<engine::AudioClip> Sound(const std::string& path) {
  return path.empty() ? nullptr : engine::AudioClip::Load(path);
}

void BuildWorld(const BuildingConfig& b) {
  GameObject* light = GameObject::Create("Directional Light");
  light->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  light->AddComponent<engine::Light>();
  // The block is 0.5 thick and centred at -0.25, which puts its top face at y = 0, the height the
  // drawn floor is laid on.
  SceneKit::StaticBlock("Ground", {0, -0.25f, 0}, {b.groundSize, 0.5f, b.groundSize}, b.groundColor,
                        ClubLayers::kFloor);
}

// Lays a texture on `obj`'s box `scale` times across and up each face, starting `offset` in,
// whichever material it is drawn with.
void Tile(GameObject* obj, engine::Vector2 scale, engine::Vector2 offset = {0, 0}) {
  // Objects without a mesh filter are left unchanged.
  if (auto* filter = obj->GetComponent<engine::MeshFilter>()) {
    filter->uvScale = scale;
    filter->uvOffset = offset;
  }
}

// Floor, four walls with the door opening in the front (+x) wall, the door, the sign and the club's
// three volumes.
GamingClub* BuildClub(const BuildingConfig& b, CustomGameplayUI& ui) {
  GameObject* root = GameObject::Create("GamingClub");
  auto* club = root->AddComponent<GamingClub>();
  club->clubPrice = b.clubPrice;
  engine::Transform* t = &root->transform();
  // The interior box is the free space inside the walls; wall thickness is added outside it.
  const Vector3 lo = b.interiorMin, hi = b.interiorMax;
  const float th = b.wallThickness, h = hi.y - lo.y;
  const float cx = (lo.x + hi.x) * 0.5f, cz = (lo.z + hi.z) * 0.5f;
  const float w = hi.x - lo.x, d = hi.z - lo.z;

  // Drawn only: the ground below carries the player and the machines.
  GameObject* floor = GameObject::Create("Floor", t);
  // Centred at 0.005 and 0.01 thick, the slab reaches from y = 0 to 0.01, so its top lies just
  // above the ground's and the two faces do not flicker through each other.
  floor->transform().SetPosition({cx, 0.005f, cz});
  floor->AddComponent<engine::MeshFilter>()->size = {w, 0.01f, d};
  floor->AddComponent<engine::MeshRenderer>()->materials = {SceneKit::Paint("Floor", b.floorColor)};
  floor->GetComponent<engine::MeshRenderer>()->material()->mainTexture = ClubTextures::FloorTiles();
  // One repeat covers 1.5 m and holds two tiles each way, so a 12 m wide floor gets 8 repeats, or
  // 16 tiles of 0.75 m.
  Tile(floor, {w / ClubTextures::kFloorRepeat, d / ClubTextures::kFloorRepeat});

  const float midY = lo.y + h * 0.5f;
  // The walls' finish (the maintenance option's picture) repeats along each wall and spans the room's
  // height, so that a lintel shows the top of it only.
  auto wall = [&](const char* name, Vector3 center, Vector3 size, float length, float bottom = 0.0f) {
    GameObject* obj = SceneKit::StaticBlock(name, center, size, b.wallColor, ClubLayers::kWall, t);
    // The bottom is measured from the room's floor. In a room 3 high, a piece starting at 2.1 gets
    // a vertical scale of 0.3 and an offset of 0.7, so it continues the picture of the walls
    // beside it.
    Tile(obj, {length / ClubTextures::kWallRepeat, 1.0f - bottom / h}, {0, bottom / h});
  };
  // Each wall is shifted outwards by half its thickness so that its inner face lies on the
  // interior boundary. The back wall is longer by two thicknesses to close the corners, which is
  // why the side walls need only the interior width.
  wall("BackWall", {lo.x - th * 0.5f, midY, cz}, {th, h, d + 2 * th}, d + 2 * th);
  wall("LeftWall", {cx, midY, lo.z - th * 0.5f}, {w, h, th}, w);
  wall("RightWall", {cx, midY, hi.z + th * 0.5f}, {w, h, th}, w);
  const float frontX = hi.x + th * 0.5f;
  const float halfDoor = b.doorWidth * 0.5f;
  // What remains of the front wall on either side of the door. With a depth of 8, walls of 0.2 and
  // a door of 2, each side is 8.4 / 2 - 1 = 3.2, and 3.2 + 2 + 3.2 gives the full 8.4.
  const float sideLen = (d + 2 * th) * 0.5f - halfDoor;
  // Measured from the outer corner inwards, so this piece ends exactly at the door's edge, half a
  // door width from the middle.
  wall("FrontWallLeft", {frontX, midY, lo.z - th + sideLen * 0.5f}, {th, h, sideLen}, sideLen);
  wall("FrontWallRight", {frontX, midY, hi.z + th - sideLen * 0.5f}, {th, h, sideLen}, sideLen);
  // The lintel fills the height left above the door: with a room of 3 and a door of 2.2 it is 0.8
  // high and centred 2.6 above the floor. The door has to be lower than the room for this to be
  // positive.
  const float lintel = h - b.doorHeight;
  wall("FrontWallLintel", {frontX, lo.y + b.doorHeight + lintel * 0.5f, cz}, {th, lintel, b.doorWidth}, b.doorWidth,
       b.doorHeight);

  // The door slides along the outside of the front wall.
  GameObject* doorObj = GameObject::Create("SlidingDoor", t);
  // The wall's outer face is at hi.x + th. A panel 0.08 thick centred 0.05 further out leaves a
  // gap of 0.01, so it can slide without cutting into the wall.
  doorObj->transform().SetPosition({hi.x + th + 0.05f, lo.y + b.doorHeight * 0.5f, cz});
  // Collider and panel share one size and one parent object, so moving that object keeps what
  // blocks and what is seen together.
  SceneKit::AddBoxCollider(*doorObj, {0.08f, b.doorHeight, b.doorWidth}, Vector3::zero());
  SceneKit::AddBox(*doorObj, "Panel", Vector3::zero(), {0.08f, b.doorHeight, b.doorWidth}, {0.3f, 0.45f, 0.6f, 1});
  doorObj->AddComponent<engine::AudioSource>();
  auto* door = doorObj->AddComponent<SlidingDoor>();
  door->slideAmount = b.door.slideAmount;
  door->slideDuration = b.door.slideDuration;
  door->doorOpenSound = Sound(b.door.openSound);
  door->doorCloseSound = Sound(b.door.closeSound);
  club->door = door;

  // The name on a sign above the door, facing out (+x).
  GameObject* sign = UiKit::Node("ClubNameSign", t);
  auto* signCanvas = sign->AddComponent<engine::Canvas>();
  signCanvas->SetRenderMode(engine::RenderMode::WorldSpace);
  signCanvas->receivesPointerEvents = false;  // a sign to read, nothing to press
  if (auto* rect = UiKit::RectOf(*sign)) rect->SetSizeDelta({420, 70});
  // The sign's offset counts from the wall's outer face, the top of the doorway and the middle of
  // the room's depth.
  sign->transform().SetPosition(
      {hi.x + th + b.nameSignOffset.x, lo.y + b.doorHeight + b.nameSignOffset.y, cz + b.nameSignOffset.z});
  sign->transform().SetRotation(Quaternion::Euler(0, -90, 0));
  // Scales canvas units to world size: 420 x 70 units become 4.2 x 0.7 m.
  sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  club->clubNameText = UiKit::Label(&sign->transform(), "ClubNameText", "", 40, {1, 0.9f, 0.3f, 1});

  engine::Ref<GamingClub> clubRef = club;
  // Standing in the volume only reveals the button, and leaving hides it again; the purchase is
  // not made here.
  club->clubPurchaseTrigger =
      PlayerVolume("ClubPurchaseTrigger", b.purchaseTrigger, t, ShowButton(ui.purchaseClubButton, true),
                   ShowButton(ui.purchaseClubButton, false));
  club->clubOpenCloseTrigger =
      PlayerVolume("ClubOpenCloseTrigger", b.openCloseTrigger, t, ShowButton(ui.clubOpenCloseButton, true),
                   ShowButton(ui.clubOpenCloseButton, false));
  // Fills the interior exactly, so the player counts as inside only once past the inner face of
  // the front wall, not while in the doorway.
  VolumeConfig inside{{cx, lo.y + h * 0.5f, cz}, {w, h, d}};
  PlayerVolume(
      "ClubInsideVolume", inside, t,
      [clubRef] {
        if (clubRef) clubRef->SetPlayerInsideState(true);
      },
      [clubRef] {
        if (clubRef) clubRef->SetPlayerInsideState(false);
      });
  return club;
}

PlayerCamera* BuildPlayerAndCamera(const ClubConfig& config) {
  const PlayerConfig& p = config.player;
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  player->SetLayer(ClubLayers::kPlayer);
  // The player's origin is at its feet, which is why the capsule and the body box are both raised
  // by half the height.
  player->transform().SetPositionAndRotation(p.startPosition, Quaternion::Euler(0, p.startYaw, 0));
  auto* capsule = player->AddComponent<engine::CapsuleCollider>();
  capsule->radius = p.radius;
  capsule->height = p.height;
  capsule->center = {0, p.height * 0.5f, 0};
  player->AddComponent<engine::Rigidbody>();
  auto* character = player->AddComponent<engine::ThirdPersonCharacter>();
  character->moveSpeed = p.moveSpeed;
  player->AddComponent<engine::ThirdPersonUserControl>();
  player->AddComponent<MobileInputs>();
  // Uses the capsule's radius, so that navigating customers steer around the same space the player
  // occupies.
  player->AddComponent<engine::NavMeshObstacle>()->radius = p.radius;
  SceneKit::AddBox(*player, "Body", {0, p.height * 0.5f, 0}, {p.radius * 2, p.height, p.radius * 2},
                   {0.9f, 0.55f, 0.25f, 1});
  // The camera follows this child instead of the player's origin at the feet; as a child it moves
  // along with the player.
  GameObject* target = GameObject::Create("CameraTarget", &player->transform());
  target->transform().SetLocalPosition(p.cameraTargetOffset);

  const CameraConfig& c = config.camera;
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->fieldOfView = c.fieldOfView;
  auto* orbit = camObj->AddComponent<PlayerCamera>();
  orbit->target = &target->transform();
  // The camera takes a bit mask, not a layer number: wall layer 9 becomes 1 << 9 = 512.
  orbit->wallLayer = ClubLayers::Mask(ClubLayers::kWall);
  orbit->invertY = c.invertY;
  orbit->yMinMax = c.yMinMax;
  orbit->sensivity = c.sensivity;
  orbit->freelookOffset = c.freelookOffset;
  orbit->aimOffset = c.aimOffset;
  // The current offset starts equal to the freelook offset, so there is no difference to smooth
  // out at the start.
  orbit->offset = c.freelookOffset;
  orbit->offsetChangeSmoothness = c.offsetChangeSmoothness;
  orbit->wallMargin = c.wallMargin;
  orbit->vertical = c.initialPitch;
  // Linked only now because the camera object is created after the character.
  character->cameraTransform = &camObj->transform();
  return orbit;
}

// Creates the whole scene from a freshly loaded configuration. The configuration is local, so
// whatever must outlive this call has to be copied out of it by the builders.
void BuildGamePlay() {
  const ClubConfig config = ClubConfig::Load();
  // Comes before any object is created, so that names and ignored pairs are in place when the
  // first colliders appear.
  ClubLayers::Register();
  ClubCatalogue::RegisterTemplates(config);
  ClubHud::RegisterTemplates();

  // The run-wide sound controller and settings panel, unless an earlier screen made them.
  content::screens::AddSoundAndSettings();
  content::EnsureIntervalAd();

  GameObject* managers = GameObject::Create("ClubManagers");
  // The save record is loaded before any club manager reads it on its first frame.
  managers->AddComponent<PelkoLabs::Tobok::Controllers::ScreenStartup>();
  managers->AddComponent<ShiftManager>();
  auto* spawner = managers->AddComponent<CustomerSpawnManager>();
  managers->AddComponent<ClubMaintenanceManager>();
  managers->AddComponent<engine::AudioSource>();
  auto* placeables = managers->AddComponent<PlaceableManager>();
  placeables->placeMachineSound = Sound(config.placement.placeSound);
  placeables->removeMachineSound = Sound(config.placement.removeSound);
  auto* placement = managers->AddComponent<ObjectPlacement>();
  placement->raycastRange = config.placement.raycastRange;
  // Combines both bits, 256 | 512 = 768, so placement rays look for floor and walls and pass over
  // players, previews and placed objects.
  placement->detectableLayers = ClubLayers::Mask(ClubLayers::kFloor) | ClubLayers::Mask(ClubLayers::kWall);
  placement->canPlaceMaterial = SceneKit::Paint("CanPlace", config.placement.canPlaceColor);
  placement->canNotPlaceMaterial = SceneKit::Paint("CanNotPlace", config.placement.canNotPlaceColor);
  ClubCatalogue::Populate(*placement, config);

  GameObject* spawnRoot = GameObject::Create("CustomerSpawnPoints");
  // Each configured position becomes an object whose transform the spawner refers to, so these
  // objects must stay alive as long as it uses them. An empty list gives the spawner no points.
  for (std::size_t i = 0; i < config.customerSpawnPoints.size(); ++i) {
    GameObject* point = GameObject::Create("CustomerSpawnPoint" + std::to_string(i), &spawnRoot->transform());
    point->transform().SetPosition(config.customerSpawnPoints[i]);
    spawner->spawnPointsList.emplace_back(&point->transform());
  }

  BuildWorld(config.building);
  // BuildClub copies the HUD's button references into its callbacks, so the HUD has to be complete
  // first.
  CustomGameplayUI* ui = ClubHud::Build(config);
  GamingClub* club = BuildClub(config.building, *ui);
  AddInGameAdBoard(config.building, &club->transform());
  AddInGameAdInteraction(ui->gameObject());
  // Receives the managers' object and the club, so it runs after both have been set up.
  ClubDay::Build(*managers, *club);
  BuildPlayerAndCamera(config);
  AddLevelController();
}

}  // namespace

// Registers the templates ahead of the scene, so they can be looked up before it is first built.
// The scene build loads the configuration and registers them again, so both places must stay in
// step when a template set is added.
void RegisterGamePlay() {
  const ClubConfig config = ClubConfig::Load();
  ClubCatalogue::RegisterTemplates(config);
  ClubHud::RegisterTemplates();
  engine::SceneManager::Register("GamePlay", BuildGamePlay);
}

}  // namespace content
