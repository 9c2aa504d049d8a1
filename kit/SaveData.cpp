/*
 * Builds save records, derives the copy used for hashing, and changes the coin and gem balances.
 * The four balance methods go through ChangeBalance, which updates the live record, saves it and
 * then announces coin changes. HashingProjection works on its own copy, so the record passed in is
 * not altered.
 */
#include "kit/SaveData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "kit/TBK_SaveSystem.h"

namespace PelkoLabs::Tobok::Generic {
namespace {

// Adds in 64 bits and then clamps: 2147483000 + 1000 gives 2147484000, which is returned as
// 2147483647.
int SaturatingAdd(int balance, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// The member pointer selects Coins or Gems, so both share the same clamping and saving. Without a
// live record the change is dropped and logged under the operation's name.
void ChangeBalance(int SaveData::*balance, std::int64_t amount, const char* operation) {
  if (!SaveData::Instance) {
    engine::Debug::LogError(std::string("SaveData::") + operation + ": there is no save record yet");
    return;
  }
  SaveData& record = *SaveData::Instance;
  record.*balance = SaturatingAdd(record.*balance, amount);
  TBK_SaveSystem::SaveProgress();
  // Listeners run after the save and get the clamped balance. Gem changes raise no event.
  if (balance == &SaveData::Coins) SaveData::OnCoinsChanged.get().Invoke(record.Coins);
}

}  // namespace

SaveData::SaveData(int level, int coins, int gems, std::vector<PlayerData> playersData, int pelkoAdsCounter,
                   int pelkoAdsConditionalCounter, bool ownedClub, std::string clubName, int _clubWallTextureIndex,
                   std::vector<PlaceableObjectData> placeablesList, int lastMachineId)
    : OwnedClub(ownedClub),
      ClubName(std::move(clubName)),
      ClubWallTextureIndex(_clubWallTextureIndex),
      PlaceablesList(std::move(placeablesList)),
      LastObjectId(lastMachineId),
      Level(level),
      Coins(coins),
      Gems(gems),
      PlayersData(std::move(playersData)),
      PelkoAdsCounter(pelkoAdsCounter),
      PelkoAdsConditionalCounter(pelkoAdsConditionalCounter) {}

// Without a live record the result is a default record, so callers need no null check.
SaveData SaveData::SaveObjectCreator() { return Instance ? HashingProjection(*Instance) : SaveData(); }

SaveData SaveData::HashingProjection(SaveData copy) {
  // The field table visits both records in the same order with the same types: the defaults'
  // fields first, then each unhashed field of the copy takes its default's value.
  SaveData defaults;
  // The pointers lose their types here; position in the list is the only link between the two
  // walks, so Fields must visit the same fields in the same order each time.
  std::vector<void*> defaultFields;
  auto collect = [&](std::string_view, auto& field) { defaultFields.push_back(&field); };
  defaults.Fields(collect);
  std::size_t index = 0;
  auto restore = [&](std::string_view name, auto& field) {
    // The index advances for hashed fields too, or the walks would drift apart. MusicVolume is the
    // sixth field visited, index 5: a copy holding 0.3 gets the default 1.0 back.
    void* fromDefaults = defaultFields[index++];
    if (std::find(kUnhashedFields.begin(), kUnhashedFields.end(), name) != kUnhashedFields.end())
      field = *static_cast<std::remove_reference_t<decltype(field)>*>(fromDefaults);
  };
  copy.Fields(restore);
  return copy;
}

void SaveData::AddCoins(int coinsAmount) { ChangeBalance(&SaveData::Coins, coinsAmount, "AddCoins"); }
void SaveData::RemoveCoins(int coinsAmount) {
  // Widened before the minus sign, because negating the smallest int would overflow in int.
  ChangeBalance(&SaveData::Coins, -static_cast<std::int64_t>(coinsAmount), "RemoveCoins");
}
void SaveData::AddGems(int gemsAmount) { ChangeBalance(&SaveData::Gems, gemsAmount, "AddGems"); }
void SaveData::RemoveGems(int gemsAmount) {
  ChangeBalance(&SaveData::Gems, -static_cast<std::int64_t>(gemsAmount), "RemoveGems");
}

}  // namespace PelkoLabs::Tobok::Generic
