/*
 * Adds components of a given type and searches for them on one object, down its children, up its
 * parents or across the current world. Matching is by dynamic_cast, so a base class or interface
 * finds the types derived from it. The wider searches are built on GetComponent and GetComponents,
 * which skip components that are no longer alive.
 */
#pragma once
// Template members of GameObject; included at the end of GameObject.h.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), std::make_unique<TTransform>(), parent);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  // Set here because the concrete type is known only in this template, and before the hand-over
  // because AddComponentInternal reports the component to the world.
  raw->callbacks_ = Component::DeclaredCallbacks<T>();
  AddComponentInternal(std::move(c));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  // Goes in the order of components_, so of several matches the one added first wins.
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// Depth first, the object itself before its children: with children A and B, a match anywhere
// below A beats one on B. Unless includeInactive is set, an inactive object ends the search of its
// whole subtree.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  // Each child returns its own subtree's list, so the result has the object's matches first, then
  // each child's branch in turn.
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object, so its own component wins over a parent's. Active state is not looked
  // at.
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* found = t->gameObject().template GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  T* found = nullptr;
  // The callback returns true once it has a match and false to go on to the next object.
  w->FirstObject(includeInactive, [&](GameObject& obj) {
    T* t = obj.GetComponent<T>();
    if (t && (includeInactive || t->enabled())) found = t;
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  World* w = World::CurrentOrNull();
  if (!w) return out;
  // A disabled component is left out even on an active object, unless includeInactive is set; then
  // both checks are lifted.
  for (GameObject* obj : w->AllObjects(includeInactive))
    for (T* t : obj->GetComponents<T>())
      if (includeInactive || t->enabled()) out.push_back(t);
  return out;
}

}  // namespace engine
