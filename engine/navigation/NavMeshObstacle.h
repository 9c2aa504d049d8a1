#pragma once
// Something that walks without a navigation agent (the player's character) and that agents
// steering around others avoid. Carves nothing out of the mesh.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshSystem;

class NavMeshObstacle : public Component {
 public:
  ~NavMeshObstacle() override;

  float radius = 0.4f;

  // How fast it moved over the last frame, so that agents can pass it rather than meet it.
  Vector3 velocity() const { return velocity_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnSystemGone() { system_ = nullptr; }

 private:
  NavMeshSystem* system_ = nullptr;
  Vector3 last_;
  Vector3 velocity_;
};

}  // namespace engine
