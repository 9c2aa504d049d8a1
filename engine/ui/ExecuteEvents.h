#pragma once
// Delivery of UI events to the components of an object, as the usual engine's ExecuteEvents:
// only active and enabled components receive them, and a search for a handler walks up the
// hierarchy from the object under the pointer.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ExecuteEvents {

template <class H>
bool CanHandle(const GameObject& go) {
  for (const auto& c : go.components())
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Calls `call(handler)` for every handler of H on `go`; true when there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
  if (!go || !go->IsAlive()) return false;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : go->components())
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  for (auto& ref : handlers)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  return !handlers.empty();
}

// The first object from `go` upwards that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Delivers to the first object from `go` upwards that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, call);
  return target;
}

}  // namespace engine::ExecuteEvents
