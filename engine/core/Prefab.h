#pragma once
// A template ("prefab"): a named function that builds an object tree onto a fresh root.
// Instantiate makes a copy at a position and rotation; the copy's components wake only after the
// whole tree is built, so their fields are set before Awake runs.
#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

struct Prefab {
  Prefab() = default;
  Prefab(std::string name_, std::function<void(GameObject& root)> build_,
         std::function<GameObject*(std::string name, Transform* parent)> createRoot_ = {})
      : name(std::move(name_)), build(std::move(build_)), createRoot(std::move(createRoot_)) {}

  std::string name;
  std::function<void(GameObject& root)> build;
  // Makes the root object (name, parent) when the root needs a specialised transform, for example a
  // UI template's rect transform; a plain object otherwise.
  std::function<GameObject*(std::string name, Transform* parent)> createRoot;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// World position and rotation; the parent, when given, is set first.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// At the parent's origin (or the world's), with the template's own local pose.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
