#pragma once
// Turns a short tap on an in-game ad placement into the placement's click: the service's own
// interaction handling is off, so the hit test is done here. A press on the UI never reaches a
// placement; a press held 0.3 s or longer, or moved 150 pixels or more on an axis, is no tap.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

namespace services {
class InGameAdPlacement;
}

namespace PelkoLabs::Vantor {

class VT_GadsmeInteraction : public engine::Component {
 public:
  struct PressRecord {
    engine::Vector2 position;
  };

  float maxDist = 150.0f;  // pixels
  float maxDelay = 0.3f;   // seconds
  float startTime = 0.0f;
  PressRecord pointerEventData;
  // The UI ray cast: the engine's pointer hit test over every canvas.
  engine::EventSystem* raycaster = nullptr;
  engine::Ref<services::InGameAdPlacement> placement;
  engine::Ref<engine::Camera> mainCamera;
  engine::RaycastHit _hit;

  void Start() override;
  void Update() override;
  void UpdateCamera(engine::Camera* camera);

  // Whether a press at this screen point lands on the UI: on a graphic that catches presses and can
  // be seen. The camera's invisible drag area is no UI element a player sees.
  bool PressOnUI(engine::Vector2 screenPoint) const;

 private:
  bool PointerDown(engine::Vector2& position) const;
  bool PointerUp(engine::Vector2& position) const;
};

}  // namespace PelkoLabs::Vantor
