/*
 * Connects the settings panel's controls to the save record, the sound controller and the engine's
 * quality level. Moving a control applies its value at once but leaves the record alone;
 * SaveSettings copies the controls into the record, and DiscardSettings loads the record back over
 * them. Both end in CloseSettings. The single instance survives scene loads, and each control is
 * optional.
 */
#include "screens/TBK_GameSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "screens/TBK_SFXController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::SaveData;
using Settings::TBKSettings;

namespace {

TBK_SFXController* SoundController() {
  return GameManager::Instance().IsSFXControllerAvailable() ? TBK_SFXController::Instance.get() : nullptr;
}

}  // namespace

void TBK_GameSettings::Awake() {
  if (Instance && Instance.get() != this) {
    // The object outlives its scene, so a later scene may bring a second copy. That copy removes
    // itself and returns before it can replace Instance.
    engine::DestroyImmediate(&gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  if (SettingsPanel) SettingsPanel->SetActive(false);
}

void TBK_GameSettings::Initialize() { LoadStoredValues(); }

void TBK_GameSettings::LoadStoredValues() {
  const auto save = SaveData::Instance;
  if (!save) {
    engine::Debug::LogWarning("TBK_GameSettings: no save record loaded; stored values not applied");
    return;
  }
  // Setting the controls also runs their change handlers, which apply the same values again.
  if (MusicSlider) MusicSlider->SetValue(TBK_SFXController::StoredVolume(save->MusicVolume));
  if (SFXSlider) SFXSlider->SetValue(TBK_SFXController::StoredVolume(save->SFXVolume));
  if (GraphicsDropdown) GraphicsDropdown->SetValue(save->GraphicsQuality);
  if (TBK_SFXController* sound = SoundController()) sound->LoadDefaultVolumes();
  // Reads the dropdown, not the record, so it has to follow the line that sets the dropdown.
  SetGraphicsQuality();
}

void TBK_GameSettings::OpenSettings(bool StopTime) {
  if (SettingsPanel) SettingsPanel->SetActive(true);
  ButtonPressed();
  if (StopTime) engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
}

void TBK_GameSettings::CloseSettings() {
  // Whoever opened the panel may have paused the game; closing always resumes it.
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  // Listeners run with the time scale already restored and the panel not yet hidden.
  OnGameSettingsClosed.get().Invoke();
  ButtonPressed();
  if (SettingsPanel) SettingsPanel->SetActive(false);
}

void TBK_GameSettings::SaveSettings() {
  if (const auto save = SaveData::Instance) {
    // A control that is not there leaves its stored value as it was.
    if (MusicSlider) save->MusicVolume = MusicSlider->value();
    if (SFXSlider) save->SFXVolume = SFXSlider->value();
    if (GraphicsDropdown) save->GraphicsQuality = GraphicsDropdown->value();
    Generic::TBK_SaveSystem::SaveProgress();
  } else {
    engine::Debug::LogWarning("TBK_GameSettings: no save record loaded; settings not saved");
  }
  // The panel closes and time resumes even when there was no record to save to.
  CloseSettings();
}

void TBK_GameSettings::DiscardSettings() {
  // Undoes what was heard and seen while the controls moved: they return to the stored values,
  // which are applied again.
  LoadStoredValues();
  CloseSettings();
}

void TBK_GameSettings::SetMusicVolume() {
  if (!MusicSlider) return;
  // Takes the slider's current value, so a change is audible before it is saved.
  if (TBK_SFXController* sound = SoundController()) sound->SetMusicVolume(MusicSlider->value());
}

void TBK_GameSettings::SetSFXVolume() {
  if (!SFXSlider) return;
  if (TBK_SFXController* sound = SoundController()) sound->SetSFXVolume(SFXSlider->value());
}

void TBK_GameSettings::SetGraphicsQuality() {
  if (GraphicsDropdown) engine::QualitySettings::SetQualityLevel(GraphicsDropdown->value());
}

void TBK_GameSettings::ButtonPressed() {
  if (TBK_SFXController* sound = SoundController()) sound->PlaySingleSFX(Generic::SoundType::ButtonPressed);
}

}  // namespace PelkoLabs::Tobok::Controllers
