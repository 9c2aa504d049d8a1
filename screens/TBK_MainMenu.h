#pragma once
// The hub of the game (scene "MainMenu"): the coin balance, up to three mode buttons and the
// secondary actions (settings, store, share, rate, more games, social links, privacy, a progress
// reset in test builds, a confirmed exit). A mode press records the mode and leaves for its scene,
// directly or through the loading screen; only the first press acts.
#include "engine/core/Ref.h"
#include "kit/ScreenStartup.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

struct MainMenu_UI {
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Button> LevelsButton;
  engine::Ref<engine::Button> SurvivalButton;
  engine::Ref<engine::Button> SandboxButton;
  engine::Ref<engine::GameObject> ExitScreen;
  engine::Ref<engine::Button> RateUs;
  engine::Ref<engine::Button> Share;
  engine::Ref<engine::Button> MoreGames;
  engine::Ref<engine::Button> Reset;
  engine::Ref<engine::Button> Facebook;
  engine::Ref<engine::Button> Youtube;
  engine::Ref<engine::Button> Instagram;
};

class TBK_MainMenu : public ScreenStartup {
 public:
  static constexpr const char* kShareText = " Get this game now , It is awesome !";
  static constexpr const char* kNoStoreMessage =
      "TBK_StoreManager is not present in the scene or it is disabled: OpenGameStore()";

  bool EnableLoadingScreen = true;
  bool EnableLevelsMode = true;
  Generic::Scenes LevelsModeScene = Generic::Scenes::GamePlay;
  bool EnableSandboxMode = true;
  Generic::Scenes SandboxModeScene = Generic::Scenes::GamePlay;
  bool EnableSurvivalMode = true;
  Generic::Scenes SurvivalModeScene = Generic::Scenes::GamePlay;
  MainMenu_UI MainMenuUI;
  bool StartLoadNextScene = false;
  Generic::Scenes CurrentScene = Generic::Scenes::MainMenu;
  Generic::Scenes NextScene = Generic::Scenes::MainMenu;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayLevelsMode();
  void PlaySurvivalMode();
  void PlaySandboxMode();
  void ShareGame();
  void OpenSettingsScreen();
  void OpenExitScreen();
  void CloseExitScreen();
  void ExitGame();
  void OpenGameStore();
  void PrivacyDialogue();
  void OpenMoreGames();
  void RateGame();
  void Facebook();
  void Instagram();
  void Youtube();
  void ResetGame();

  // The text shared by ShareGame: the product name, a line break and the invitation.
  static std::string ShareMessage();

 protected:
  void InitializeScreen() override { InitializeController(); }

 private:
  void InitializeController();
  void InitializeAds();
  void PlayMode(Generic::GameMode mode);
  void LoadNextScene();
  void ButtonPressed();
  void ShowCoins(int coins);
};

}  // namespace PelkoLabs::Tobok::Controllers
