#pragma once
// The in-level controls: pause menu, level briefing, settings panel and the button sound. Pausing
// slows game time to the kit's pause value and marks the game paused, which also holds the level timer.
#include <string>

namespace PelkoLabs::Tobok::Controllers {

struct GamePlayUI;

// Works on the scene's panels only.
class LevelControls {
 public:
  explicit LevelControls(GamePlayUI& ui) : ui_(ui) {}

  void PauseGame();
  void ResumeGame();
  void HideLevelBrief();
  void OpenSettings();
  void CloseSettings();
  static void ButtonPressedSFX();
  // Puts `text` into the briefing panel, shows it and pauses.
  void ShowBriefing(const std::string& text);
  // Drops the settings panel's callback, which must not outlive the controller.
  void UnsubscribeSettings();

 private:
  void PauseTime();
  GamePlayUI& ui_;
};

}  // namespace PelkoLabs::Tobok::Controllers
