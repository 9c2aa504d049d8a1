/*
 * Shows one character at a time and decides whether it can be played. Setup fits the saved unlock
 * list to Players, and GetPlayerInfo then redraws the screen from currentPlayer; stepping and
 * buying change the state and call it again. The same zero-based index addresses Players and the
 * save record's PlayersData, so the two must keep the same order. NextButton and BackButton share
 * StartLoadNextScene, so only the first press of either leaves the screen.
 */
#include "screens/TBK_PlayerSelection.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "screens/AlertDialog.h"
#include "screens/ScreenFlow.h"
#include "screens/TBK_SFXController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::ItemPurchaseTypes;
using Generic::SaveData;
using Generic::Scenes;
using ScreenFlow::SetShown;
using Settings::TBKSettings;

namespace {

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

}  // namespace

void TBK_PlayerSelection::Awake() {
  ScreenStartup::Awake();  // InitializeController runs inside
  AdsManager::ShowAds(Shared::PlacementNames::PlayerSelection);
}

void TBK_PlayerSelection::Start() {
  ScreenFlow::PlayMenuMusic();
  AdsManager::SceneLoadEvent(Generic::ToString(CurrentScene));
}

void TBK_PlayerSelection::InitializeController() {
  CurrentScene = Scenes::PlayerSelection;
  UpdateCoinsAmount();
  // With no characters the setup stops here, so neither the stored total nor the save record is
  // touched.
  if (Players.empty()) {
    DisableSelection();
    return;
  }
  InitializePlayers();
  GetPlayerInfo();
}

void TBK_PlayerSelection::DisableSelection() {
  engine::Debug::LogError(kNoPlayersError);
  SetInteractable(SelectionUI.PlayLevel, false);
  SetInteractable(SelectionUI.NextPlayer, false);
  SetInteractable(SelectionUI.PreviousPlayer, false);
  SetShown(SelectionUI.PurchaseButton_Virtual, false);
}

// Runs before GetPlayerInfo, because the unlock test reads the list that is filled here. With four
// characters and two saved entries, two locked ones are appended and the existing flags stay; an
// empty list gets its first entry unlocked. A list longer than Players is not cut.
void TBK_PlayerSelection::InitializePlayers() {
  TBKSettings::SetTotalPlayers(static_cast<int>(Players.size()));
  if (!SaveData::Instance) return;
  auto& data = SaveData::Instance->PlayersData;
  if (data.empty()) {
    for (std::size_t i = 0; i < Players.size(); ++i) data.emplace_back(i == 0);
  } else {
    while (data.size() < Players.size()) data.emplace_back(false);
  }
  Generic::TBK_SaveSystem::SaveProgress();
}

// Only coin-priced types depend on a stored flag. LevelBased is compared with the saved level on
// each call, so a level of 5 opens a character that requires 5 with nothing to store. None and
// CurrencyItem count as unlocked even without a save record, while the other types count as locked
// then.
bool TBK_PlayerSelection::IsPlayerUnlocked() const {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size())) return false;
  const PlayerAttributes& player = Players[currentPlayer];
  const auto save = SaveData::Instance;
  switch (player.PurchaseType) {
    case ItemPurchaseTypes::None:
    case ItemPurchaseTypes::CurrencyItem: return true;
    case ItemPurchaseTypes::LevelBased: return save && save->Level >= player.LevelRequired;
    case ItemPurchaseTypes::VirtualItem:
    case ItemPurchaseTypes::VirtualOrCurrencyItem:
      return save && currentPlayer < static_cast<int>(save->PlayersData.size()) &&
             save->PlayersData[currentPlayer].isUnlocked;
  }
  return false;
}

// Redraws everything that depends on currentPlayer, and must run after each change to the index or
// to an unlock flag.
void TBK_PlayerSelection::GetPlayerInfo() {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size())) return;
  const PlayerAttributes& player = Players[currentPlayer];
  SetShown(SelectionUI.PlayerInfoObject, EnablePlayerInfo);
  for (int i = 0; i < static_cast<int>(Players.size()); ++i) SetShown(Players[i].PlayerObject, i == currentPlayer);
  if (SelectionUI.PlayerName) SelectionUI.PlayerName->text = player.PlayerName;

  const auto& bars = SelectionUI.AtrributeFillBars;
  // The counts must match before any bar is set, since both lists are read with one index. On a
  // mismatch the bars keep their previous fill. An attribute of 75 fills its bar to 0.75.
  if (player.Attributes.size() != bars.size()) {
    engine::Debug::LogError("Quanitity of UI attribute fillbars and Player # " + std::to_string(currentPlayer + 1) +
                            " atrributes do not match !");
  } else {
    for (std::size_t k = 0; k < bars.size(); ++k)
      if (bars[k]) bars[k]->SetFillAmount(static_cast<float>(player.Attributes[k]) / 100.0f);
  }

  // Hidden first because the character shown before may have needed it; only a locked character
  // with a coin price turns it on again below.
  SetShown(SelectionUI.PurchaseButton_Virtual, false);
  if (TBKSettings::GetLockPlayers()) {
    if (IsPlayerUnlocked()) {
      // With locking on, the lock state decides whether the info panel shows, overriding the
      // EnablePlayerInfo setting applied above.
      SetShown(SelectionUI.PlayerInfoObject, false);
      SetInteractable(SelectionUI.PlayLevel, true);
    } else {
      SetShown(SelectionUI.PlayerInfoObject, true);
      if (SelectionUI.PlayerInfoText) SelectionUI.PlayerInfoText->text = player.PlayerInfo;
      if (player.PurchaseType == ItemPurchaseTypes::VirtualItem ||
          player.PurchaseType == ItemPurchaseTypes::VirtualOrCurrencyItem) {
        if (engine::Button* buy = SelectionUI.PurchaseButton_Virtual.get()) {
          // Each redraw of a locked character comes through here, so the old listeners go first;
          // otherwise one press would run the purchase several times.
          buy->onClick.RemoveAllListeners();
          buy->onClick.AddListener(this, &TBK_PlayerSelection::PurchasePlayerVirtual);
          buy->gameObject().SetActive(true);
        }
        if (SelectionUI.PurchaseAmount_Virtual)
          SelectionUI.PurchaseAmount_Virtual->text = std::to_string(player.VirtualItemPrice);
      }
      SetInteractable(SelectionUI.PlayLevel, false);
    }
  } else {
    // Every character is playable when locking is off.
    SetInteractable(SelectionUI.PlayLevel, true);
  }
  SetSelectionButtonsState();
}

// There is no wrap-around. With four characters Previous is off at index 0 and Next at index 3; a
// single character turns both off.
void TBK_PlayerSelection::SetSelectionButtonsState() {
  SetInteractable(SelectionUI.PreviousPlayer, currentPlayer != 0);
  SetInteractable(SelectionUI.NextPlayer, currentPlayer != static_cast<int>(Players.size()) - 1);
}

void TBK_PlayerSelection::SelectPrevious() {
  // The range is tested here as well, so a call at the first character neither plays the sound nor
  // moves the index.
  if (currentPlayer <= 0) return;
  ButtonPressed();
  --currentPlayer;
  GetPlayerInfo();
}

void TBK_PlayerSelection::SelectNext() {
  if (currentPlayer + 1 >= static_cast<int>(Players.size())) return;
  ButtonPressed();
  ++currentPlayer;
  GetPlayerInfo();
}

// Pays for the shown character and sets its flag in the live save record, then saves and redraws.
// The redraw finds the character unlocked, hides the buy button and enables play. A balance equal
// to the price is enough: at a price of 500, 499 coins are refused and 500 accepted.
void TBK_PlayerSelection::PurchasePlayerVirtual() {
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(Players.size()) || !SaveData::Instance) return;
  const PlayerAttributes& player = Players[currentPlayer];
  auto& save = *SaveData::Instance;
  if (save.Coins < player.VirtualItemPrice) {
    AlertDialog::ShowDismiss("Purchase Failed",
                             "You need " + std::to_string(player.VirtualItemPrice) + " coins to buy this item.");
  } else {
    SaveData::RemoveCoins(player.VirtualItemPrice);
    if (currentPlayer < static_cast<int>(save.PlayersData.size())) save.PlayersData[currentPlayer].isUnlocked = true;
    if (TBK_SFXController* sound = ScreenFlow::Sound()) sound->PlaySingleSFX(Generic::SoundType::VirtualItemPurchased);
    AlertDialog::ShowDismiss("Player Unlocked", "You have unlocked " + player.PlayerName + ".");
  }
  Generic::TBK_SaveSystem::SaveProgress();
  UpdateCoinsAmount();
  GetPlayerInfo();
}

void TBK_PlayerSelection::UpdateCoinsAmount() {
  if (SelectionUI.CoinsAmount && SaveData::Instance)
    SelectionUI.CoinsAmount->text = std::to_string(SaveData::Instance->Coins);
}

void TBK_PlayerSelection::NextButton() {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  GameManager& gm = GameManager::Instance();
  // The game manager counts characters from 1, so index 2 is handed over as 3.
  gm.CurrentPlayer = currentPlayer + 1;
  gm.SessionStartScene = CurrentScene;
  if (EnableLoadingScreen) {
    // The fade goes to the loading screen itself, so the real target has to be stored before it
    // starts.
    gm.NextSceneToLoad = NextScene;
    ScreenFlow::FadeTo(Scenes::LoadingScreen);
  } else {
    ScreenFlow::FadeTo(NextScene);
  }
}

void TBK_PlayerSelection::BackButton() {
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  LoadPreviousScene();
}

void TBK_PlayerSelection::LoadPreviousScene() {
  // In LevelMode the way back is PreviousScene, LevelSelection by default; every other mode
  // returns to the main menu.
  if (GameManager::Instance().CurrentGameMode == Generic::GameMode::LevelMode)
    ScreenFlow::FadeTo(PreviousScene);
  else
    ScreenFlow::FadeTo(Scenes::MainMenu);
}

void TBK_PlayerSelection::ButtonPressed() { ScreenFlow::ButtonPressed(); }

}  // namespace PelkoLabs::Tobok::Controllers
