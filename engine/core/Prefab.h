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
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// World position and rotation; the parent, when given, is set first.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// At the parent's origin (or the world's), with the template's own local pose.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
