#include "content/level/DayLengthCheck.h"

#include <string>

#include "club/shift/ShiftManager.h"
#include "content/club/ClubConfig.h"
#include "content/level/LevelConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "kit/GameManager.h"
#include "kit/level/TBK_GameController.h"

namespace content::level {

using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::TBK_GameController;

void DayLengthCheck::Start() {
  // Survival is won by its clock and the sandbox has none: only a level's day has to hold a shift.
  if (GameManager::Instance().CurrentGameMode != PelkoLabs::Tobok::Generic::GameMode::LevelMode) return;
  auto* controller = engine::FindObjectOfType<TBK_GameController>();
  auto* shift = ShiftManager::Instance();
  if (!controller || !shift) return;
  const auto* day = controller->ActiveLevel();
  if (!day || !day->EnableTimer) return;
  const long long shiftSeconds = shift->timeInMinutes * 60LL;
  // The first tick comes as the day starts, so the clock reaches 0 one second before its full time.
  const long long clockSeconds = static_cast<long long>(day->FullTimeSeconds()) - 1;
  if (clockSeconds > shiftSeconds) return;
  engine::Debug::LogError(std::string(LevelControllerConfig::kFileName) + ": \"" + day->LevelName + "\" lasts " +
                          std::to_string(day->FullTimeSeconds()) + " s, which cannot contain the club's shift of " +
                          std::to_string(shiftSeconds) + " s (" + ClubConfig::kFileName +
                          " shift.timeInMinutes): its clock runs out before the club can be closed");
}

}  // namespace content::level
