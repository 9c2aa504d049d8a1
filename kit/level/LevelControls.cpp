/*
 * The player's in-level actions are turned into changes of the time scale, the game state, the
 * panels and the music. Briefing, pause and settings each set the pause time scale and mark the
 * game GamePaused; the closing actions set GameResumed. Both values live outside this class, in
 * engine::Time and the GameManager, so other code such as the level countdown sees a pause without
 * asking the controls.
 */
#include "kit/level/LevelControls.h"

#include "engine/core/Time.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/ScreenServices.h"
#include "kit/level/GamePlayUI.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameState;
using Generic::SoundType;
using Settings::TBKSettings;

// The state is set as well as the time scale because LevelObjectives::GameTimer tests for
// GamePaused: the countdown holds even where the configured pause scale is above zero.
void LevelControls::PauseTime() {
  engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
}

void LevelControls::ShowBriefing(const std::string& text) {
  // A missing text widget only skips the text; the panel is still asked for and the game still
  // pauses.
  if (ui_.BriefingText) ui_.BriefingText->text = text;
  SetShown(ui_.LevelBrief, true);
  PauseTime();
}

void LevelControls::PauseGame() {
  ButtonPressedSFX();
  AdsManager::ShowAds(Shared::PlacementNames::PauseScreen);
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
  SetShown(ui_.PauseScreen, true);
  AdsManager::ShowCrosspromoVideo();
  if (auto* sound = ScreenServices::Sound()) sound->PauseMusicLoop();
  engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
}

void LevelControls::ResumeGame() {
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  AdsManager::HideCrosspromoVideo();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
  if (auto* sound = ScreenServices::Sound()) sound->ResumMusicLoop();
  SetShown(ui_.PauseScreen, false);
}

void LevelControls::HideLevelBrief() {
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  ButtonPressedSFX();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
  SetShown(ui_.LevelBrief, false);
}

void LevelControls::OpenSettings() {
  KitSettingsPanel* settings = ScreenServices::Settings();
  // This check comes before anything is paused, so without a usable panel the game runs on instead
  // of stopping with nothing on screen to close.
  if (!settings || !settings->IsPresent()) {
    Shared::SharedUtils::ShowMessage_TBK(
        "TBK_GameSettings is not present in the scene or it is disabled: OpenSettings()");
    return;
  }
  if (auto* sound = ScreenServices::Sound()) sound->PauseMusicLoop();
  GameManager::Instance().CurrentGameState = GameState::GamePaused;
  // Once is enough: the panel's list keeps its callbacks between openings.
  if (!settings->OnGameSettingsClosed().Contains(this, &LevelControls::CloseSettings))
    settings->OnGameSettingsClosed().Add(this, &LevelControls::CloseSettings);
  settings->ShowPanel();
  ButtonPressedSFX();
  engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
}

void LevelControls::CloseSettings() {
  if (auto* sound = ScreenServices::Sound()) sound->ResumMusicLoop();
  GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

// Removes the callback until none is left, however often it was added. A later OpenSettings would
// register it again, so this belongs at the end of the controller's life.
void LevelControls::UnsubscribeSettings() {
  if (KitSettingsPanel* settings = ScreenServices::Settings()) {
    auto& closed = settings->OnGameSettingsClosed();
    while (closed.Contains(this, &LevelControls::CloseSettings)) closed.Remove(this, &LevelControls::CloseSettings);
  }
}

void LevelControls::ButtonPressedSFX() {
  if (auto* sound = ScreenServices::Sound()) sound->PlaySingleSFX(SoundType::ButtonPressed);
}

}  // namespace PelkoLabs::Tobok::Controllers
