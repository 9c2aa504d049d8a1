#pragma once
// Keeps the club's orbit camera on whichever character the level controller has made the active
// one: its camera target, the character it aims, and the view the character walks relative to.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class PlayerCamera;

namespace PelkoLabs::Tobok::Controllers {
class TBK_GameController;
}

namespace content::level {

class ActivePlayerCamera : public engine::Component {
 public:
  engine::Ref<PelkoLabs::Tobok::Controllers::TBK_GameController> controller;
  engine::Ref<PlayerCamera> playerCamera;

  void Start() override;
  void Update() override;
  // Points the camera at `character` now.
  void Follow(engine::GameObject* character);

 private:
  engine::Ref<engine::GameObject> following_;
};

}  // namespace content::level
