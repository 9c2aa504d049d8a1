#include "club/shift/ShiftManager.h"

#include <algorithm>
#include <limits>

#include "club/hud/CustomGameplayUI.h"
#include "club/hud/HudWidgets.h"
#include "engine/core/Singleton.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "kit/shared/Utilities.h"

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
    if (auto* ui = CustomGameplayUI::Instance())
      HudWidgets::SetText(ui->timerText.get(), PelkoLabs::Shared::Utilities::SecondsToMinutes(reminingTimeInSeconds));
  }
  shiftEnd = true;
  auto* ui = CustomGameplayUI::Instance();
  if (ui) {
    if (ui->timerText) ui->timerText->color = engine::Color::red();
    ui->ShowNotification(kShiftEndedMessage, 5.0f, engine::Color::green());
  }
  co_await engine::WaitForSeconds{6.0f};
  if ((ui = CustomGameplayUI::Instance())) ui->ShowNotification(kGoHomeMessage, 60.0f, engine::Color::green());
}
