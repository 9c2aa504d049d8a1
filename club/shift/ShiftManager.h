#pragma once
// The day's shift: counts the shift down second by second on the HUD's timer. Once it has run out no
// new customers come, those on their way in turn back, and closing the club completes the day.
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ShiftManager : public engine::Component {
 public:
  int timeInMinutes = 5;
  int reminingTimeInSeconds = 0;
  bool shiftEnd = false;

  static ShiftManager* Instance();

  void Start() override;

  bool ShiftHasEnded() const { return shiftEnd; }

  static constexpr const char* kShiftEndedMessage = "Today's shift has been ended!";
  static constexpr const char* kGoHomeMessage = "Close the club and go home!";

 private:
  engine::Task RunShift();
};
