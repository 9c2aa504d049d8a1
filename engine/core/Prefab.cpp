/*
 * Both Instantiate forms go through Build, which makes the root, fills it and places it between
 * one BeginConstruction and EndConstruction of the current world.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

GameObject* Build(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  World& world = World::Current();
  world.BeginConstruction();
  std::string name = prefab.name + "(Clone)";
  GameObject* root =
      prefab.createRoot ? prefab.createRoot(std::move(name), parent) : GameObject::Create(std::move(name), parent);
  if (prefab.build) prefab.build(*root);
  // Placing comes after build, so a given pose replaces one that build set on the root, and before
  // EndConstruction, so Awake already finds it.
  if (position && rotation) root->transform().SetPositionAndRotation(*position, *rotation);
  world.EndConstruction();
  return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  return Build(prefab, parent, &position, &rotation);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Build(prefab, parent, nullptr, nullptr); }

}  // namespace engine
