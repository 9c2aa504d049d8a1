#pragma once
// Starts the in-game ad service with the user's consent and the camera that looks at its placements,
// and plays its audio ads once or in a loop (the loop only during play).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

namespace engine {
class Camera;
}

namespace PelkoLabs::Vantor {

class VT_GadsmeInteraction;

class VT_Gadsme : public engine::Component {
 public:
  bool continuousAudio = false;
  float adDelay = 45.0f;  // seconds of game time between audio ads of the loop
  bool isInitialized = false;
  engine::Ref<VT_GadsmeInteraction> _gadsmeInteraction;

  void Initialize(engine::Camera* camera);
  void UpdateCamera(engine::Camera* camera);
  void ShowAudioAdSingle();
  void ShowAudioContinuous();
  engine::Task AudioAds();
  void OnSceneChanged(engine::Scene current, engine::Scene next);
  // A scene binding may have hooked OnSceneChanged to the scene changes: the hook goes with it.
  void OnDestroy() override;
};

}  // namespace PelkoLabs::Vantor
