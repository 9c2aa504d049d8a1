#pragma once
namespace PelkoLabs::Tobok::Generic {

// One selectable player character; its index in SaveData::PlayersData is the player number minus one.
struct PlayerData {
  bool isUnlocked = false;

  PlayerData() = default;
  explicit PlayerData(bool isUnlocked_) : isUnlocked(isUnlocked_) {}

  template <class V>
  void Fields(V& v) {
    v("isUnlocked", isUnlocked);
  }
};

}  // namespace PelkoLabs::Tobok::Generic
