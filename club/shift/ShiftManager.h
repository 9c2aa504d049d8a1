#pragma once
// The day's shift. Its countdown task comes with the shift rules; until then the shift never ends.
#include "engine/core/Component.h"

class ShiftManager : public engine::Component {
 public:
  int timeInMinutes = 5;
  int reminingTimeInSeconds = 0;
  bool shiftEnd = false;

  static ShiftManager* Instance();
  bool ShiftHasEnded() const { return shiftEnd; }
};
