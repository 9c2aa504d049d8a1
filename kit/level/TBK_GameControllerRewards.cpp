// Rewards by the share of the level's time left, credited to the save record when a level is won,
// and the unlock of the next level.
#include <string>

#include "engine/core/Debug.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/level/TBK_GameController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::CurrencyTypes;
using Generic::SaveData;

void TBK_GameController::GiveRewards() {
  LevelData* level = ActiveLevel();
  const bool survival = GameManager::Instance().CurrentGameMode == Generic::GameMode::SurvivalMode;
  if (!level || level->LevelRewards.empty()) {
    engine::Debug::LogError(
        survival ? std::string("No rewards have been defined in the inspector for Survival Level !")
                 : "No rewards have been defined in the inspector for Level: " + std::to_string(currentLevel) + " !");
    return;
  }
  for (std::size_t i = 0; i < level->LevelRewards.size(); ++i) {
    Rewardamount = CalculateRewardAmount(static_cast<int>(i));
    if (i < Interface.RewardsText.size() && Interface.RewardsText[i])
      Interface.RewardsText[i]->text = std::to_string(Rewardamount);
    const CurrencyTypes type = level->LevelRewards[i].RewardType;
    // Gems are shown only.
    if (type == CurrencyTypes::Coins) SaveData::AddCoins(Rewardamount);
    engine::Debug::Log("Reward # " + std::to_string(i) + "-> " + std::to_string(Rewardamount) + " " +
                       Generic::ToString(type));
  }
}

int TBK_GameController::CalculateRewardAmount(int index) {
  LevelData* level = ActiveLevel();
  // No match pays nothing (not the amount of an earlier, unrelated match).
  reward = 0;
  if (!level || index < 0 || index >= static_cast<int>(level->LevelRewards.size())) return reward;
  const int fullTime = level->FullTimeSeconds();
  // A level without a clock has used none of it.
  TimePerct = fullTime > 0 ? static_cast<float>(LevelTime * 100 / fullTime) : 100.0f;
  for (const RewardInfo& condition : level->LevelRewards[index].RewardConditions)
    if (condition.MinMaxTime.x <= TimePerct && TimePerct <= condition.MinMaxTime.y) reward = condition.RewardAmount;
  return reward;
}

void TBK_GameController::UpdateLevel() {
  if (SaveData::Instance && currentLevel == SaveData::Instance->Level) ++SaveData::Instance->Level;
  Generic::TBK_SaveSystem::SaveProgress();
}

}  // namespace PelkoLabs::Tobok::Controllers
