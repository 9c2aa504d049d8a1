#pragma once
// The player selection screen (scene "PlayerSelection"): steps through the characters one at a
// time with their name, model and attribute bars; a locked character unlocks by reaching a level or
// by paying coins. Continue hands the chosen character (numbered from 1) to the game manager.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "kit/ScreenStartup.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

struct PlayerAttributes {
  std::string PlayerName;
  engine::Ref<engine::GameObject> PlayerObject;
  std::string PlayerInfo;
  std::vector<int> Attributes;  // 0..100, one per bar
  Generic::ItemPurchaseTypes PurchaseType = Generic::ItemPurchaseTypes::None;
  int VirtualItemPrice = 0;
  int LevelRequired = 0;
};

struct Selection_UI {
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Text> PlayerInfoText;
  engine::Ref<engine::GameObject> PlayerInfoObject;
  engine::Ref<engine::Text> CoinsAmount;
  engine::Ref<engine::Button> PurchaseButton_Virtual;
  engine::Ref<engine::Text> PurchaseAmount_Virtual;
  std::vector<engine::Ref<engine::Image>> AtrributeFillBars;
  engine::Ref<engine::Button> PlayLevel;
  engine::Ref<engine::Button> NextPlayer;
  engine::Ref<engine::Button> PreviousPlayer;
};

class TBK_PlayerSelection : public ScreenStartup {
 public:
  static constexpr const char* kNoPlayersError = "TBK_PlayerSelection: no players are defined; the selection is disabled";

  Generic::Scenes PreviousScene = Generic::Scenes::LevelSelection;
  Generic::Scenes NextScene = Generic::Scenes::GamePlay;
  bool EnableLoadingScreen = true;
  bool EnablePlayerInfo = false;
  std::vector<PlayerAttributes> Players;
  Selection_UI SelectionUI;
  int currentPlayer = 0;
  bool StartLoadNextScene = false;
  Generic::Scenes CurrentScene = Generic::Scenes::PlayerSelection;

  void Awake() override;
  void Start() override;

  void InitializeController();
  void InitializeScene() { UpdateCoinsAmount(); }
  void InitializePlayers();
  void GetPlayerInfo();
  bool IsPlayerUnlocked() const;
  void SetSelectionButtonsState();
  void PurchasePlayerVirtual();
  void UpdateCoinsAmount();
  void SelectPrevious();
  void SelectNext();
  void NextButton();
  void ButtonPressed();
  void BackButton();
  void LoadPreviousScene();

 protected:
  void InitializeScreen() override { InitializeController(); }

 private:
  // Every button of the screen off, for a screen with no characters to show.
  void DisableSelection();
};

}  // namespace PelkoLabs::Tobok::Controllers
