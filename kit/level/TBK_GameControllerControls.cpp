// The in-level controls: pause menu, level briefing, settings panel, the button sound and the
// extra-time control. Pausing slows game time to the kit's pause value and marks the game paused,
// which also holds the level timer.
#include "engine/core/Time.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/TBK_GameController.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameState;
using Generic::SoundType;
using Settings::TBKSettings;

// Both settings matter: the time scale slows the scene, while the GamePaused state makes GameTimer
// return early, so no level seconds are lost even if the configured pause scale is above zero.
void TBK_GameController::PauseTime() {
  engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
}

void TBK_GameController::ResumeTime() {
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

// Leaves the game paused until HideLevelBrief is called. Without a text field the panel is still
// shown and time still stops, so the panel's way out has to work in that case too.
void TBK_GameController::ShowBriefing(const std::string& text) {
  if (Interface.BriefingText) Interface.BriefingText->text = text;
  SetShown(Interface.LevelBrief, true);
  PauseTime();
}

// Does by hand what PauseTime does and adds the ad, the cross-promotion video, the music and the
// pause panel. Whatever is started or stopped here needs its counterpart in ResumeGame.
void TBK_GameController::PauseGame() {
  ButtonPressedSFX();
  AdsManager::ShowAds(Shared::PlacementNames::PauseScreen);
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
  SetShown(Interface.PauseScreen, true);
  AdsManager::ShowCrosspromoVideo();
  if (auto* sound = ScreenServices::Sound()) sound->PauseMusicLoop();
  engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
}

// Undoes PauseGame step by step: time scale, video, state, music and panel. A new effect added to
// one of the two belongs in the other as well.
void TBK_GameController::ResumeGame() {
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  AdsManager::HideCrosspromoVideo();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
  if (auto* sound = ScreenServices::Sound()) sound->ResumMusicLoop();
  SetShown(Interface.PauseScreen, false);
}

// Counterpart of ShowBriefing. It leaves the music alone because ShowBriefing never paused it.
void TBK_GameController::HideLevelBrief() {
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
  SetShown(Interface.LevelBrief, false);
}

void TBK_GameController::OpenSettings() {
  KitSettingsPanel* settings = ScreenServices::Settings();
  // Checked before anything is changed, so a missing panel yields a message and the game simply
  // runs on, with its music and state untouched.
  if (!settings || !settings->IsPresent()) {
    Shared::SharedUtils::ShowMessage_TBK(
        "TBK_GameSettings is not present in the scene or it is disabled: OpenSettings()");
    return;
  }
  if (auto* sound = ScreenServices::Sound()) sound->PauseMusicLoop();
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
  // Once is enough: the panel's list keeps its callbacks between openings.
  if (!settings->OnGameSettingsClosed().Contains(this, &TBK_GameController::CloseSettings))
    settings->OnGameSettingsClosed().Add(this, &TBK_GameController::CloseSettings);
  settings->ShowPanel();
  ButtonPressedSFX();
  engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
}

// Runs as the settings panel's closed callback, which OpenSettings registers; it restarts the
// music and lifts the paused state set there.
void TBK_GameController::CloseSettings() {
  if (auto* sound = ScreenServices::Sound()) sound->ResumMusicLoop();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

// Takes this object's callback off the panel's list, so that closing the panel later does not call
// a controller that has gone. Harmless to call if the settings were never opened.
void TBK_GameController::UnsubscribeSettings() {
  if (KitSettingsPanel* settings = ScreenServices::Settings()) {
    auto& closed = settings->OnGameSettingsClosed();
    // Loops until no entry is left, so the result does not depend on how many times the callback
    // was added.
    while (closed.Contains(this, &TBK_GameController::CloseSettings))
      closed.Remove(this, &TBK_GameController::CloseSettings);
  }
}

void TBK_GameController::ButtonPressedSFX() {
  if (auto* sound = ScreenServices::Sound()) sound->PlaySingleSFX(SoundType::ButtonPressed);
}

}  // namespace PelkoLabs::Tobok::Controllers
