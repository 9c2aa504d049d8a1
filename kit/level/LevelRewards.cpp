/*
 * Turns the share of level time left into reward amounts and moves the saved level counter on.
 * GiveRewards asks CalculateRewardAmount for each authored reward, writes the amount to its label
 * and credits it if the reward is in coins. The amounts depend on LevelTime at the moment of the
 * call, so the countdown must hold its final value by then. UpdateLevel is a separate step that
 * ends by saving progress; GiveRewards makes no such save call itself.
 */
#include "kit/level/LevelRewards.h"

#include <string>

#include "engine/core/Debug.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/level/GamePlayUI.h"
#include "kit/level/LevelModes.h"
#include "kit/level/LevelRecords.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::CurrencyTypes;
using Generic::SaveData;

LevelData* LevelRewards::ActiveLevel() { return LevelModes::ActiveLevel(modes_, setup_.currentLevel); }

void LevelRewards::GiveRewards() {
  LevelData* level = ActiveLevel();
  const bool survival = GameManager::Instance().CurrentGameMode == Generic::GameMode::SurvivalMode;
  if (!level || level->LevelRewards.empty()) {
    engine::Debug::LogError(survival ? std::string("No rewards have been defined in the inspector for Survival Level !")
                                     : "No rewards have been defined in the inspector for Level: " +
                                           std::to_string(setup_.currentLevel) + " !");
    return;
  }
  // A reference into the outcome record: after the loop Rewardamount holds the amount of the last
  // reward, not a sum.
  int& amount = results_.Rewardamount;
  const auto& texts = ui_.RewardsText;
  for (std::size_t i = 0; i < level->LevelRewards.size(); ++i) {
    amount = CalculateRewardAmount(static_cast<int>(i));
    // There may be fewer labels than rewards; a reward without a label is still credited.
    if (i < texts.size() && texts[i]) texts[i]->text = std::to_string(amount);
    const CurrencyTypes type = level->LevelRewards[i].RewardType;
    // Gems are shown only.
    if (type == CurrencyTypes::Coins) SaveData::AddCoins(amount);
    engine::Debug::Log("Reward # " + std::to_string(i) + "-> " + std::to_string(amount) + " " +
                       Generic::ToString(type));
  }
}

int LevelRewards::CalculateRewardAmount(int index) {
  LevelData* level = ActiveLevel();
  OutcomeRules& r = results_;
  // No match pays nothing (not the amount of an earlier, unrelated match).
  r.reward = 0;
  if (!level || index < 0 || index >= static_cast<int>(level->LevelRewards.size())) return r.reward;
  // The share is a whole percentage, cut by integer division: 50 s left of 120 s gives 5000 / 120
  // = 41.
  const int fullTime = level->FullTimeSeconds();
  // A level without a clock has used none of it.
  r.TimePerct = fullTime > 0 ? static_cast<float>(progress_.LevelTime * 100 / fullTime) : 100.0f;
  // The loop does not stop at a match, so where two time ranges overlap the later condition sets
  // the reward.
  for (const RewardInfo& condition : level->LevelRewards[index].RewardConditions)
    if (condition.MinMaxTime.x <= r.TimePerct && r.TimePerct <= condition.MinMaxTime.y)
      r.reward = condition.RewardAmount;
  return r.reward;
}

void LevelRewards::UpdateLevel() {
  // Only winning the level the record stands at moves it on: with Level at 5, replaying level 3
  // leaves 5, while level 5 makes it 6. A repeated call for the same level then no longer matches.
  if (SaveData::Instance && setup_.currentLevel == SaveData::Instance->Level) ++SaveData::Instance->Level;
  Generic::TBK_SaveSystem::SaveProgress();
}

}  // namespace PelkoLabs::Tobok::Controllers
