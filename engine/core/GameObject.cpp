/*
 * Carries out the parts of a scene object that need its World: creation, attaching components, and
 * changes of name, tag or active state. The object updates its own field first and then notifies
 * the world, passing the old name or tag where there was one. The free functions at the end
 * forward to the world that owns the object and ignore null.
 */
#include "engine/core/GameObject.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), std::make_unique<Transform>(), parent);
}

// The transform is also the owner of a slot in components_, so component searches find it like any
// other. It must be attached before other components, since AddComponentInternal copies transform_
// into each of them.
void GameObject::AttachTransform(std::unique_ptr<Transform> t) {
  transform_ = t.get();
  t->gameObject_ = this;
  t->transform_ = t.get();
  components_.push_back(std::move(t));
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  // Comes last, so that the world sees a component that is already owned, linked to its object and
  // counted in the version.
  world_->OnComponentAdded(raw);
}

void GameObject::SetActive(bool active) {
  // Compares the object's own flag, not the one for the hierarchy: under an inactive parent this
  // still records the change. A destroyed object keeps its flag.
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  world_->OnActiveChanged(this);
}

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // The world is told after the swap: the object already bears the new name, and the old one
  // survives only in this argument.
  std::string previous = std::exchange(name_, std::move(name));
  world_->OnRenamed(this, previous);
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string previous = std::exchange(tag_, std::move(tag));
  world_->OnRetagged(this, previous);
}

// The searches give null or an empty list when there is no world, so callers need no check of
// their own.
GameObject* GameObject::Find(const std::string& name) {
  World* w = World::CurrentOrNull();
  return w ? w->FindActiveByName(name) : nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  World* w = World::CurrentOrNull();
  return w ? w->FindActiveByTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  World* w = World::CurrentOrNull();
  return w ? w->FindAllActiveByTag(tag) : std::vector<GameObject*>{};
}

void Destroy(GameObject* obj) {
  if (obj) obj->world().Destroy(obj);
}
void Destroy(Component* c) {
  if (c) c->gameObject().world().Destroy(c);
}
void DestroyImmediate(GameObject* obj) {
  if (obj) obj->world().DestroyImmediate(obj);
}
void DestroyImmediate(Component* c) {
  if (c) c->gameObject().world().DestroyImmediate(c);
}
void DontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->world().DontDestroyOnLoad(obj);
}

}  // namespace engine
