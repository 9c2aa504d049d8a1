#pragma once
// The level selection screen (scene "LevelSelection"): one button per level under LevelsPanel,
// locked beyond the player's progress and the playable levels, a highlight on the selected one, an
// optional info text, and next/back buttons of which only the first press acts.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "kit/ScreenStartup.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

class TBK_LevelSelection : public ScreenStartup {
 public:
  static constexpr const char* kLevelInfoWarning = "LevelInfo text string must be equal to the number of levels defined.";

  Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;
  Generic::Scenes NextScene = Generic::Scenes::PlayerSelection;
  bool EnableLoadingScreen = true;
  float HighlightOffset = 0.0f;
  bool EnableDynamicLabels = true;
  bool EnableLevelInfo = false;
  std::vector<std::string> LevelInfo;
  engine::Ref<engine::GameObject> LevelsPanel;
  engine::Ref<engine::GameObject> HighlightState;
  engine::Ref<engine::GameObject> InfoPanel;
  engine::Ref<engine::Text> InfoText;
  bool StartLoadNextScene = false;
  Generic::Scenes CurrentScene = Generic::Scenes::LevelSelection;
  std::vector<engine::Ref<engine::Button>> LevelButtons;

  void Awake() override;
  void Start() override;

  void InitializeController();
  void InitializeLevels();
  void SelectLevel(int Level);
  void SwitchLevelState(int Level);
  void SetSelectedLevel(int index);
  void NextButton();
  void BackButton();
  void ButtonPressed();

 protected:
  void InitializeScreen() override { InitializeController(); }
};

}  // namespace PelkoLabs::Tobok::Controllers
