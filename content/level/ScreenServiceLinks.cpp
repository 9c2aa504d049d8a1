/*
 * Forwards the kit's sound and settings calls to the screens' controllers through two small
 * adapters that LinkScreenServices installs. The adapters hold no state and look up the controller
 * on each call; while there is none, sound calls and ShowPanel do nothing.
 */
#include "content/level/ScreenServiceLinks.h"

#include "engine/core/GameObject.h"
#include "kit/ScreenServices.h"
#include "screens/TBK_GameSettings.h"
#include "screens/TBK_SFXController.h"

namespace content::level {

using namespace PelkoLabs::Tobok::Controllers;
using PelkoLabs::Tobok::Generic::SoundType;

namespace {

// Each call goes to the live controller of the moment, so scenes may come and go.
class SoundLink : public KitSoundPlayer {
 public:
  void PlayMusicLoop(SoundType type) override {
    if (auto* s = TBK_SFXController::Instance.get()) s->PlayMusicLoop(type);
  }
  void PauseMusicLoop() override {
    if (auto* s = TBK_SFXController::Instance.get()) s->PauseMusicLoop();
  }
  void ResumMusicLoop() override {
    if (auto* s = TBK_SFXController::Instance.get()) s->ResumMusicLoop();
  }
  void StopMusicLoop() override {
    if (auto* s = TBK_SFXController::Instance.get()) s->StopMusicLoop();
  }
  void PlaySingleSFX(SoundType type) override {
    if (auto* s = TBK_SFXController::Instance.get()) s->PlaySingleSFX(type);
  }
};

class SettingsLink : public KitSettingsPanel {
 public:
  // Stricter than ShowPanel: the settings component must also be active and enabled, not merely
  // exist.
  bool IsPresent() const override {
    TBK_GameSettings* settings = TBK_GameSettings::Instance.get();
    return settings && settings->isActiveAndEnabled();
  }
  void ShowPanel() override {
    if (TBK_GameSettings* settings = TBK_GameSettings::Instance.get())
      if (settings->SettingsPanel) settings->SettingsPanel->SetActive(true);
  }
  // The event is a static member, so listeners can be added even while no settings object exists.
  engine::Event<>& OnGameSettingsClosed() override { return TBK_GameSettings::OnGameSettingsClosed; }
};

}  // namespace

void LinkScreenServices() {
  // ScreenServices is handed bare addresses, so the adapters are static to outlive this call.
  // Calling again installs the same two objects.
  static SoundLink sound;
  static SettingsLink settings;
  ScreenServices::SetSound(&sound);
  ScreenServices::SetSettings(&settings);
}

}  // namespace content::level
