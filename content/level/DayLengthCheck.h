#pragma once
// Reports a day that cannot be won: its level clock runs out before the club's shift ends, so the
// closing that completes the day never comes in time. Checked on the scene's first frame, once the
// shift's length (club.json, or the command line) is final.
#include "engine/core/Component.h"

namespace content::level {

class DayLengthCheck : public engine::Component {
 public:
  void Start() override;
};

}  // namespace content::level
