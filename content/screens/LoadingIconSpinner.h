#pragma once
// Turns the loading screen's icon on real time, so it keeps spinning whatever the time scale.
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content::screens {

class LoadingIconSpinner : public engine::Component {
 public:
  float degreesPerSecond = 270.0f;  // clockwise

  void Update() override { transform().Rotate({0.0f, 0.0f, -degreesPerSecond * engine::Time::unscaledDeltaTime()}); }
};

}  // namespace content::screens
