#pragma once
// The one save record. Every subsystem changes SaveData::Instance and then calls
// TBK_SaveSystem::SaveProgress(); the field order below is the key order of "SavedGame.json".
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "kit/PlaceableObjectData.h"
#include "kit/PlayerData.h"

namespace PelkoLabs::Tobok::Generic {

class SaveData {
 public:
  bool OwnedClub = false;
  std::string ClubName = "Club name will appear here!";
  int ClubWallTextureIndex = 0;
  std::vector<PlaceableObjectData> PlaceablesList;
  int LastObjectId = 0;
  float MusicVolume = 1.0f;
  float SFXVolume = 1.0f;
  int GraphicsQuality = 2;
  int Level = 1;
  int Coins = 25000;
  int Gems = 0;
  std::vector<PlayerData> PlayersData;
  int PelkoAdsCounter = 0;
  int PelkoAdsConditionalCounter = 0;
  std::string hashOfSaveData;  // empty until a digest is stored; written as ""

  // The live record of the current context: null until the game manager creates it, replaced whole
  // on a reset. Shared, so that a holder of the old record after a reset reads stale data rather
  // than freed memory.
  static inline engine::ContextPtr<SaveData> Instance;

  SaveData() = default;
  // Every field first takes its default; these eleven are then set. MusicVolume, SFXVolume,
  // GraphicsQuality and hashOfSaveData keep their defaults.
  SaveData(int level, int coins, int gems, std::vector<PlayerData> playersData, int pelkoAdsCounter,
           int pelkoAdsConditionalCounter, bool ownedClub, std::string clubName, int _clubWallTextureIndex,
           std::vector<PlaceableObjectData> placeablesList, int lastMachineId);

  // The hashing projection of the live record (always Instance, whichever object it is called on):
  // a copy of Instance with the fields of kUnhashedFields back at their defaults.
  static SaveData SaveObjectCreator();
  // The same projection of any record (a snapshot being written on the save worker).
  static SaveData HashingProjection(SaveData record);

  // Every field of the record is decided one way or the other (a test holds the two lists to the
  // field table): the settings may change without touching the digest, and the digest never
  // feeds into itself.
  static constexpr std::array<std::string_view, 4> kUnhashedFields{"MusicVolume", "SFXVolume", "GraphicsQuality",
                                                                   "hashOfSaveData"};
  static constexpr std::array<std::string_view, 11> kHashedFields{
      "OwnedClub", "ClubName", "ClubWallTextureIndex", "PlaceablesList", "LastObjectId",
      "Level",     "Coins",    "Gems",                 "PlayersData",    "PelkoAdsCounter",
      "PelkoAdsConditionalCounter"};

  // The one way Coins or Gems change: all four share one saturating step (SaveData.cpp, ChangeBalance)
  // that changes Instance and saves. No balance check: a spending caller checks first, and a removal
  // beyond the balance goes negative. The sum stops at the ends of the int range instead of wrapping.
  // Raised with the new balance after every coin change has been saved; the coin displays listen.
  static inline engine::ContextValue<engine::Event<int>> OnCoinsChanged;
  static void AddCoins(int coinsAmount);
  static void RemoveCoins(int coinsAmount);
  static void AddGems(int gemsAmount);
  static void RemoveGems(int gemsAmount);

  template <class V>
  void Fields(V& v) {
    v("OwnedClub", OwnedClub);
    v("ClubName", ClubName);
    v("ClubWallTextureIndex", ClubWallTextureIndex);
    v("PlaceablesList", PlaceablesList);
    v("LastObjectId", LastObjectId);
    v("MusicVolume", MusicVolume);
    v("SFXVolume", SFXVolume);
    v("GraphicsQuality", GraphicsQuality);
    v("Level", Level);
    v("Coins", Coins);
    v("Gems", Gems);
    v("PlayersData", PlayersData);
    v("PelkoAdsCounter", PelkoAdsCounter);
    v("PelkoAdsConditionalCounter", PelkoAdsConditionalCounter);
    v("hashOfSaveData", hashOfSaveData);
  }
};

}  // namespace PelkoLabs::Tobok::Generic
