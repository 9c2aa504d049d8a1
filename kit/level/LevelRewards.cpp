#include "kit/level/LevelRewards.h"

#include <string>

#include "engine/core/Debug.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/level/TBK_GameController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::CurrencyTypes;
using Generic::SaveData;

void LevelRewards::GiveRewards() {
  LevelData* level = gc_.ActiveLevel();
  const bool survival = GameManager::Instance().CurrentGameMode == Generic::GameMode::SurvivalMode;
  if (!level || level->LevelRewards.empty()) {
    engine::Debug::LogError(survival ? std::string("No rewards have been defined in the inspector for Survival Level !")
                                     : "No rewards have been defined in the inspector for Level: " +
                                           std::to_string(gc_.Setup.currentLevel) + " !");
    return;
  }
  int& amount = gc_.Results.Rewardamount;
  const auto& texts = gc_.Interface.RewardsText;
  for (std::size_t i = 0; i < level->LevelRewards.size(); ++i) {
    amount = CalculateRewardAmount(static_cast<int>(i));
    if (i < texts.size() && texts[i]) texts[i]->text = std::to_string(amount);
    const CurrencyTypes type = level->LevelRewards[i].RewardType;
    // Gems are shown only.
    if (type == CurrencyTypes::Coins) SaveData::AddCoins(amount);
    engine::Debug::Log("Reward # " + std::to_string(i) + "-> " + std::to_string(amount) + " " +
                       Generic::ToString(type));
  }
}

int LevelRewards::CalculateRewardAmount(int index) {
  LevelData* level = gc_.ActiveLevel();
  OutcomeRules& r = gc_.Results;
  // No match pays nothing (not the amount of an earlier, unrelated match).
  r.reward = 0;
  if (!level || index < 0 || index >= static_cast<int>(level->LevelRewards.size())) return r.reward;
  const int fullTime = level->FullTimeSeconds();
  // A level without a clock has used none of it.
  r.TimePerct = fullTime > 0 ? static_cast<float>(gc_.Progress.LevelTime * 100 / fullTime) : 100.0f;
  for (const RewardInfo& condition : level->LevelRewards[index].RewardConditions)
    if (condition.MinMaxTime.x <= r.TimePerct && r.TimePerct <= condition.MinMaxTime.y)
      r.reward = condition.RewardAmount;
  return r.reward;
}

void LevelRewards::UpdateLevel() {
  if (SaveData::Instance && gc_.Setup.currentLevel == SaveData::Instance->Level) ++SaveData::Instance->Level;
  Generic::TBK_SaveSystem::SaveProgress();
}

}  // namespace PelkoLabs::Tobok::Controllers
