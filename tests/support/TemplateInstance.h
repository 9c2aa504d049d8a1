#pragma once
// Makes one object from a registered template and hands back its component of the given kind, or
// null when the template or the component is missing (so a test can assert on it).
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace gc_test {

template <class Component>
Component* InstantiateTemplate(const std::string& path) {
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(path);
  if (!prefab) return nullptr;
  engine::GameObject* root = engine::Instantiate(*prefab);
  return root ? root->GetComponent<Component>() : nullptr;
}

}  // namespace gc_test
