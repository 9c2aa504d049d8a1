/*
 * Carries the loaded club configuration into the components on the scene's manager object. Build
 * loads it once, then sets the shift length, the customer templates and the maintenance data,
 * passing over a component that the object lacks. Maintenance takes its timings, options and wall
 * renderers first, then one sprite per dirt decal, made a child of its surface. Walls and surfaces
 * are found by name under the club; a missing one costs a warning and that entry.
 */
#include "content/club/ClubDay.h"

#include <cmath>

#include "club/building/GamingClub.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/shift/ShiftManager.h"
#include "content/club/ClubDayConfig.h"
#include "content/club/CustomerTemplates.h"
#include "engine/core/Debug.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture.h"

namespace content::ClubDay {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The building's walls, as the club's scene part names them; the first one is the club's own mesh.
constexpr const char* kWalls[] = {"BackWall",      "LeftWall",       "RightWall",
                                  "FrontWallLeft", "FrontWallRight", "FrontWallLintel"};

float& At(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float At(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Null covers both a missing child and a child without a mesh renderer, so the caller needs one
// test.
engine::MeshRenderer* RendererOf(GamingClub& club, const std::string& name) {
  Transform* t = club.transform().Find(name);
  return t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

void SetUpMaintenance(ClubMaintenanceManager& manager, const MaintenanceConfig& config, GamingClub& club) {
  manager.lifeTime = config.lifeTime;
  manager.repairTime = config.repairTime;
  manager.dirtAlpha = config.dirtAlpha;
  for (const auto& option : config.options) {
    ClubMaintenanceManager::MaintenanceData data;
    data.material = engine::Material::Create("Club " + option.name, option.color);
    data.renderTexture = option.texture.empty() ? nullptr : engine::Texture::Load(option.texture);
    data.material->mainTexture = data.renderTexture;
    data.price = option.price;
    manager.maintenanceData.push_back(std::move(data));
  }
  bool first = true;
  for (const char* wall : kWalls) {
    engine::MeshRenderer* renderer = RendererOf(club, wall);
    if (!renderer) {
      engine::Debug::LogWarning(std::string("ClubDay: the club has no wall '") + wall + "'");
      continue;
    }
    // The flag falls once a wall is found, not after the first name: without BackWall, LeftWall
    // becomes the main mesh.
    if (first)
      manager.clubMesh = renderer;
    else
      manager.additionalClubMeshes.emplace_back(renderer);
    first = false;
  }
}

// The decal lies on the surface's face towards the club's inside: the face across the surface's
// thinnest axis on the side of the club's floor centre.
void AddDirtDecal(ClubMaintenanceManager& manager, const DirtDecalConfig& decal, GamingClub& club, Vector3 inside) {
  Transform* surface = club.transform().Find(decal.surface);
  const auto* filter = surface ? surface->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
  if (!filter) {
    engine::Debug::LogWarning("ClubDay: dirt decal on '" + decal.surface + "', which the club does not have");
    return;
  }
  const Vector3 size = filter->size;
  const Vector3 center = surface->position();
  // Finds the thinnest axis; a tie keeps the earlier one. Size (10, 4, 0.2) moves from x to y, as
  // 4 is below 10, then to z, as 0.2 is below 4.
  int axis = 0;
  if (size.y < At(size, axis)) axis = 1;
  if (size.z < At(size, axis)) axis = 2;
  Vector3 normal;
  At(normal, axis) = (At(inside, axis) - At(center, axis)) >= 0.0f ? 1.0f : -1.0f;
  // Seen from the inside, the decal's face points out of the surface (its forward into it).
  const Vector3 up = axis == 1 ? Vector3::forward() : Vector3::up();
  // The up vector must not run along the normal, hence forward for a floor or ceiling. The angle
  // is multiplied on the right, so it turns the decal about its own forward axis and keeps it
  // flat.
  const Quaternion facing = Quaternion::LookRotation(-normal, up) * Quaternion::Euler(0, 0, decal.angle);
  Vector3 position = center + decal.position;
  // Overwrites the configured offset along the thin axis. Half the thickness reaches the face, and
  // 0.01 more keeps the decal out of the surface's plane, where the two would flicker: centre 5,
  // thickness 0.2 and inside at 0 give 4.89.
  At(position, axis) = At(center, axis) + At(normal, axis) * (At(size, axis) * 0.5f + 0.01f);

  auto sprite = decal.sprite.empty() ? nullptr : engine::Sprite::Load(decal.sprite);
  GameObject* obj = GameObject::Create("Dirt", surface);
  obj->transform().SetPositionAndRotation(position, facing);
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  // One unit across, scaled to the decal's size.
  if (sprite && sprite->rect.width > 0.0f) sprite->pixelsPerUnit = sprite->rect.width;
  const Vector3 parentScale = surface->lossyScale();
  // Dividing cancels the inherited scale: size 3 on a surface scaled evenly by 2 becomes local
  // scale 1.5.
  obj->transform().SetLocalScale({decal.size / parentScale.x, decal.size / parentScale.y, decal.size / parentScale.z});
  renderer->sortingOrder = 1;
  // Zero alpha: the decal exists from the start but stays invisible until its colour is changed.
  renderer->color = {1, 1, 1, 0};
  manager.clubDirtSpriteRenderersArray.emplace_back(renderer);
}

}  // namespace

void Build(GameObject& managers, GamingClub& club) {
  const ClubDayConfig config = ClubDayConfig::Load();
  if (auto* shift = managers.GetComponent<ShiftManager>()) shift->timeInMinutes = config.shift.timeInMinutes;
  if (auto* spawner = managers.GetComponent<CustomerSpawnManager>()) {
    CustomerTemplates::Register(config.customers);
    spawner->customersPrefabsList = CustomerTemplates::Load(config.customers);
  }
  if (auto* maintenance = managers.GetComponent<ClubMaintenanceManager>()) {
    SetUpMaintenance(*maintenance, config.maintenance, club);
    Transform* floor = club.transform().Find("Floor");
    // Without a Floor child the club's own origin decides which side of a surface is inside.
    const Vector3 inside = floor ? floor->position() : club.transform().position();
    for (const auto& decal : config.maintenance.dirtDecals) AddDirtDecal(*maintenance, decal, club, inside);
  }
}

}  // namespace content::ClubDay
