#include "club/shift/ShiftManager.h"

#include <algorithm>
#include <limits>

#include "club/ClubEvents.h"
#include "engine/core/Singleton.h"
#include "engine/math/Color.h"

ShiftManager* ShiftManager::Instance() { return engine::SceneInstance<ShiftManager>::Get(); }

void ShiftManager::Start() {
  // In 64 bits: a very long shift set in the scene stays long rather than wrapping negative.
  reminingTimeInSeconds =
      static_cast<int>(std::clamp<long long>(timeInMinutes * 60LL, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
  StartCoroutine(RunShift());
}

engine::Task ShiftManager::RunShift() {
  // The timer keeps its scene text until the first second has passed.
  while (reminingTimeInSeconds > 0) {
    co_await engine::WaitForSeconds{1.0f};
    --reminingTimeInSeconds;
    ClubEvents::OnShiftClock.get().Invoke(reminingTimeInSeconds);
  }
  shiftEnd = true;
  ClubEvents::OnDayEnded.get().Invoke();
  ClubEvents::Notify(kShiftEndedMessage, 5.0f, engine::Color::green());
  co_await engine::WaitForSeconds{6.0f};
  ClubEvents::Notify(kGoHomeMessage, 60.0f, engine::Color::green());
}
