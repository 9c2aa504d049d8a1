#pragma once
// The sandbox's own buttons (task done, end the day): shown only while the game runs in sandbox
// mode, where nothing else in the club completes a task or the day.
#include "engine/core/Component.h"

namespace content::level {

class SandboxControls : public engine::Component {
 public:
  void Start() override;
};

}  // namespace content::level
