/*
 * Turns the club configuration into buildable templates and fills the placement catalogue with
 * them. RegisterTemplates stores two prefabs for each item, the object itself and its preview,
 * under paths made from the category and item names. Populate then finds them by the same paths,
 * so it has to run after registration with the same configuration. The build functions run only
 * when a prefab is instantiated, and work from their own copies of the item. Objects made from one
 * template share its icon and, for machines, its model cache.
 */
#include "content/club/ClubCatalogue.h"

#include <algorithm>
#include <memory>
#include <string>

#include "club/camera/TriggerEvents.h"
#include "club/machines/Machine.h"
#include "club/placement/DummyMachine.h"
#include "club/placement/DummyWallObject.h"
#include "club/placement/ObjectPlacement.h"
#include "club/placement/PlaceableBase.h"
#include "content/club/ClubLayers.h"
#include "content/club/MachineModels.h"
#include "content/club/MachineSigns.h"
#include "content/club/SceneKit.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture.h"

namespace content::ClubCatalogue {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Any other kind, including a misspelt one, is built as a machine.
bool IsWall(const CategoryConfig& category) { return category.kind == "wall"; }

// An item's icon, loaded when its template is first built and then shared by every object made from
// it: a restored club of thousands would look each one up on disk again.
class TemplateIcon {
 public:
  explicit TemplateIcon(std::string path) : path_(std::move(path)) {}
  std::shared_ptr<engine::Sprite> Get() {
    // A separate flag, not a null test on the sprite, marks the load as done: an empty path or a
    // failed load is then not tried again for each object.
    if (!loaded_) {
      loaded_ = true;
      sprite_ = path_.empty() ? nullptr : engine::Sprite::Load(path_);
    }
    return sprite_;
  }

 private:
  std::string path_;
  bool loaded_ = false;
  std::shared_ptr<engine::Sprite> sprite_;
};

void ApplyItem(PlaceableBase& placeable, const ItemConfig& item, TemplateIcon& icon) {
  placeable.price = item.price;
  placeable.life = item.life;
  placeable.name = item.name;
  placeable.iconsSprite = icon.Get();
}

// Creates an empty child at a position and yaw local to the parent, so the point moves and turns
// with it.
GameObject* Marker(GameObject& parent, const std::string& name, Vector3 local, float yaw = 0.0f) {
  GameObject* obj = GameObject::Create(name, &parent.transform());
  obj->transform().SetLocalPosition(local);
  obj->transform().SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
  return obj;
}

// A machine: its front (+z) faces the customer. The actions trigger in front offers removal and repair to the
// player standing there.
void BuildMachine(GameObject& root, const ItemConfig& item, TemplateIcon& icon,
                  std::shared_ptr<const MachineModels::ItemModel>& model) {
  const Vector3 s = item.size;
  root.SetLayer(ClubLayers::kPlaceable);
  root.isStatic = true;  // an obstacle for walking customers
  auto* machine = root.AddComponent<Machine>();
  ApplyItem(*machine, item, icon);
  machine->rentPerHour = item.rentPerHour;
  machine->repairCost = item.repairCost;
  machine->repairDuration = item.repairDuration;
  machine->customerWillSit = item.customerWillSit;
  machine->haveController = item.haveController;
  // The machine's pivot is on the floor, so the box is raised by half its height.
  SceneKit::AddBoxCollider(root, s, {0, s.y * 0.5f, 0});
  // Distance from the pivot to the standing customer, 0.4 beyond the front face: a machine 0.8
  // deep gives 0.4 + 0.4 = 0.8.
  const float standZ = s.z * 0.5f + 0.4f;
  MachineModels::Build(root, item, *machine, standZ, &model);
  // The points are made only when this function is called, after BuildMachine has returned. It
  // therefore captures the size and distance by value and receives the machine as an argument.
  machine->buildUsePoints = [s, standZ](Machine& built) {
    GameObject& at = built.gameObject();
    // The half turn makes the customer, who stands on the +z side, look back at the machine's
    // front.
    built.customerStandPoint = &Marker(at, "CustomerStandPoint", {0, 0, standZ}, 180.0f)->transform();
    // The waiting point is off to the side and further out, clear of the standing point: a machine
    // 1 wide and 0.8 deep puts it at x 1.3, z 1.3.
    built.customerWaitToPayRentPoint =
        &Marker(at, "CustomerWaitPoint", {s.x * 0.5f + 0.8f, 0, s.z * 0.5f + 0.9f}, 180.0f)->transform();
    built.leftHandIkPoint = &Marker(at, "LeftHandIK", {-0.18f, 1.0f, s.z * 0.5f + 0.15f})->transform();
    built.rightHandIkPoint = &Marker(at, "RightHandIK", {0.18f, 1.0f, s.z * 0.5f + 0.15f})->transform();
  };
  MachineSigns::Build(*machine, s);

  GameObject* actions = GameObject::Create("ActionsTrigger", &root.transform());
  actions->SetLayer(ClubLayers::kTrigger);
  // With a depth of 1.3 centred 0.75 beyond the front face, the trigger reaches from 0.1 to 1.4 in
  // front of the machine, and from the floor to a height of 2. Narrow machines still get a trigger
  // 1.4 wide.
  actions->transform().SetLocalPosition({0, 1.0f, s.z * 0.5f + 0.75f});
  SceneKit::AddBoxCollider(*actions, {std::max(s.x, 1.4f), 2.0f, 1.3f}, Vector3::zero(), true);
  auto* relay = actions->AddComponent<TriggerEvents>();
  relay->triggerEventsList.emplace_back();
  auto& entry = relay->triggerEventsList.back();
  entry.compareTag = true;
  entry.tag = "Player";
  // The handlers hold a Ref and test it before each call, rather than relying on a raw pointer to
  // the machine.
  engine::Ref<Machine> ref = machine;
  entry.onTriggerEnter.Add([ref] {
    if (ref) ref->SetPlayerAtMachine(true);
  });
  entry.onTriggerExit.Add([ref] {
    if (ref) ref->SetPlayerAtMachine(false);
  });
  machine->machineActionsTrigger = actions;
}

// A wall object: its pivot at its centre, its front (+z) out of the wall.
void BuildWallObject(GameObject& root, const ItemConfig& item, TemplateIcon& icon) {
  root.SetLayer(ClubLayers::kPlaceable);
  root.isStatic = true;
  ApplyItem(*root.AddComponent<WallObjectPlaceable>(), item, icon);
  SceneKit::AddBoxCollider(root, item.size, Vector3::zero());
  SceneKit::AddBox(root, "Body", Vector3::zero(), item.size, item.color);
}

// Previews are a little smaller than their objects, so that one may stand flush against a neighbour.
constexpr float kPreviewMargin = 0.02f;

// The pivot matches that of the real object, at the base for machines and at the centre for wall
// objects, so the placed object lands where its preview stood.
void BuildPreview(GameObject& root, const CategoryConfig& category, const ItemConfig& item) {
  root.SetLayer(ClubLayers::kPreview);
  const Vector3 s = item.size;
  const Vector3 center = IsWall(category) ? Vector3::zero() : Vector3{0, s.y * 0.5f, 0};
  // The two branches yield different pointer types; the cast gives the conditional their common
  // base.
  DummyPlaceableBase* preview = IsWall(category)
                                    ? static_cast<DummyPlaceableBase*>(root.AddComponent<DummyWallObject>())
                                    : root.AddComponent<DummyMachine>();
  preview->offsetFromHitPoint = item.previewOffset;
  root.AddComponent<engine::Rigidbody>()->isKinematic = true;
  const Vector3 margin{kPreviewMargin, kPreviewMargin, kPreviewMargin};
  // The margin comes off the whole size, so a width of 0.8 becomes 0.78. Max keeps very thin items
  // from getting a zero or negative extent: 0.01 - 0.02 would be -0.01 and becomes 0.02. The drawn
  // box keeps the full size.
  SceneKit::AddBoxCollider(root, Vector3::Max(s - margin, margin), center, true);
  preview->meshesList.emplace_back(SceneKit::AddBox(root, "Body", center, s, item.color));
}

}  // namespace

// Item names have to be unique within a category, since two equal ones would share a path.
std::string TemplatePath(const CategoryConfig& category, const ItemConfig& item) {
  return "Club/Placeables/" + category.categoryName + "/" + item.name;
}

std::string PreviewPath(const CategoryConfig& category, const ItemConfig& item) {
  return "Club/Previews/" + category.categoryName + "/" + item.name;
}

void RegisterTemplates(const ClubConfig& config) {
  for (const auto& category : config.categories) {
    for (const auto& item : category.objectsList) {
      engine::Prefab placeable;
      placeable.name = item.name;
      // The build functions outlive this loop, so they capture the item by value and the icon
      // through a shared pointer. Copies of the prefab, such as the one Populate stores, therefore
      // use the same icon holder.
      auto icon = std::make_shared<TemplateIcon>(item.icon);
      // The machine's model cache is a pointer to a pointer: the lambda's captures are const, but
      // the inner pointer can still be filled in by a build and found there by the next one.
      if (IsWall(category))
        placeable.build = [item, icon](GameObject& root) { BuildWallObject(root, item, *icon); };
      else
        placeable.build = [item, icon, model = std::make_shared<std::shared_ptr<const MachineModels::ItemModel>>()](
                              GameObject& root) { BuildMachine(root, item, *icon, *model); };
      engine::Resources::RegisterPrefab(TemplatePath(category, item), std::move(placeable));

      engine::Prefab preview;
      preview.name = item.name + " Preview";
      preview.build = [category, item](GameObject& root) { BuildPreview(root, category, item); };
      engine::Resources::RegisterPrefab(PreviewPath(category, item), std::move(preview));
    }
  }
}

// Adds one entry to both lists for every category and every item, because an index pair must mean
// the same item in each. Calling it again would append the categories a second time.
void Populate(ObjectPlacement& placement, const ClubConfig& config) {
  for (const auto& category : config.categories) {
    ObjectPlacement::Category<ObjectPlacement::PlaceableTemplate> items;
    ObjectPlacement::Category<engine::Ref<DummyPlaceableBase>> previews;
    items.categoryName = previews.categoryName = category.categoryName;
    for (const auto& item : category.objectsList) {
      const engine::Prefab* prefab = engine::Resources::LoadPrefab(TemplatePath(category, item));
      const engine::Prefab* previewPrefab = engine::Resources::LoadPrefab(PreviewPath(category, item));
      ObjectPlacement::PlaceableTemplate entry;
      entry.name = item.name;
      entry.price = item.price;
      entry.life = item.life;
      entry.iconsSprite = item.icon.empty() ? nullptr : engine::Sprite::Load(item.icon);
      // Saved entries name items by their indices: an item that cannot be built keeps its slot.
      entry.available = prefab && previewPrefab;
      if (!entry.available) {
        engine::Debug::LogWarning("ClubCatalogue: item '" + item.name + "' of '" + category.categoryName +
                                  "' has no template; it is shown disabled and cannot be placed");
        items.objectsList.push_back(std::move(entry));
        // The null preview holds the place of the unavailable item: if the second of three items
        // has no template, the third is still at index 2 in both lists.
        previews.objectsList.emplace_back(nullptr);
        continue;
      }
      entry.prefab = *prefab;
      // The entry is moved from here, so it must be complete by this point and not be read
      // afterwards.
      items.objectsList.push_back(std::move(entry));

      // The preview is created once, under the placement object, and kept inactive; the list
      // refers to its component.
      GameObject* preview = engine::Instantiate(*previewPrefab, &placement.transform());
      preview->SetActive(false);
      previews.objectsList.emplace_back(preview->GetComponent<DummyPlaceableBase>());
    }
    placement.placeablesList.push_back(std::move(items));
    placement.dummyPlaceablesList.push_back(std::move(previews));
  }
}

}  // namespace content::ClubCatalogue
