#include "content/club/ClubConfig.h"

#include <string>

#include "content/TunablesFile.h"
#include "engine/core/ValueCheck.h"

namespace content {

ClubConfig ClubConfig::Load() {
  ClubConfig config = LoadTunables<ClubConfig>(kFileName, "Club configuration");
  config.CheckRanges();
  return config;
}

int ClubConfig::CheckRanges() {
  constexpr int kMostCoins = 1'000'000'000;
  constexpr int kDaySeconds = 24 * 3600;
  const ItemConfig item;
  engine::ValueCheck check(kFileName);
  check.Range(player.moveSpeed, 0.1f, 50.0f, PlayerConfig{}.moveSpeed, "player.moveSpeed");
  for (std::size_t c = 0; c < categories.size(); ++c) {
    for (std::size_t i = 0; i < categories[c].objectsList.size(); ++i) {
      ItemConfig& each = categories[c].objectsList[i];
      const std::string key = "categories[" + std::to_string(c) + "].objectsList[" + std::to_string(i) + "].";
      check.Range(each.price, 0, kMostCoins, item.price, key + "price");
      check.Range(each.life, 1, kDaySeconds, item.life, key + "life");
      check.Range(each.rentPerHour, 0, kMostCoins, item.rentPerHour, key + "rentPerHour");
      check.Range(each.repairCost, 0, kMostCoins, item.repairCost, key + "repairCost");
      check.Range(each.repairDuration, 0, kDaySeconds, item.repairDuration, key + "repairDuration");
    }
  }
  return check.refused();
}

}  // namespace content
