#pragma once
// The in-level controls: pause menu, level briefing, settings panel and the button sound. Pausing
// slows game time to the kit's pause value and marks the game paused, which also holds the level timer.
#include <string>

namespace PelkoLabs::Tobok::Controllers {

class TBK_GameController;

class LevelControls {
 public:
  explicit LevelControls(TBK_GameController& gc) : gc_(gc) {}

  void PauseGame();
  void ResumeGame();
  void HideLevelBrief();
  void OpenSettings();
  void CloseSettings();
  void ButtonPressedSFX();
  // Puts `text` into the briefing panel, shows it and pauses.
  void ShowBriefing(const std::string& text);
  // Drops the settings panel's callback, which must not outlive the controller.
  void UnsubscribeSettings();

 private:
  void PauseTime();
  TBK_GameController& gc_;
};

}  // namespace PelkoLabs::Tobok::Controllers
