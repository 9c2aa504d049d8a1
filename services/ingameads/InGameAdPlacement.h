#pragma once
// An ad surface of the in-game ad service in a scene (a billboard, a screen): the service fills its
// renderer with an ad; a tap that the game's own hit test found calls Interaction.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace services {

class InGameAdPlacement : public engine::Component {
 public:
  std::string placementId;
  // The placement answers taps only while this is on.
  bool clickInteraction = true;
  int interactions = 0;

  void Start() override;
  void OnDestroy() override;
  void Interaction(engine::Vector2 point);

 private:
  bool added_ = false;
};

}  // namespace services
