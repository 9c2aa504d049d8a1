#pragma once
// The sound controller and the settings panel belong to the screens, which sit above the kit. The
// kit plays its sounds and opens the settings panel through these two interfaces; content connects
// them to the real components (tests to doubles). Whether the sound controller is alive is still
// asked of the game manager first. Wiring, set once with the content like the scene registry, so
// process-wide statics rather than state of the context.
#include "engine/core/Event.h"
#include "kit/shared/GenericEnums.h"

namespace PelkoLabs::Tobok::Controllers {

class KitSoundPlayer {
 public:
  virtual ~KitSoundPlayer() = default;
  virtual void PlayMusicLoop(Generic::SoundType type) = 0;
  virtual void PauseMusicLoop() = 0;
  virtual void ResumMusicLoop() = 0;
  virtual void StopMusicLoop() = 0;
  virtual void PlaySingleSFX(Generic::SoundType type) = 0;
};

class KitSettingsPanel {
 public:
  virtual ~KitSettingsPanel() = default;
  // A settings component exists and is enabled.
  virtual bool IsPresent() const = 0;
  virtual void ShowPanel() = 0;
  // Run when the panel closes, whichever way.
  virtual engine::Event<>& OnGameSettingsClosed() = 0;
};

class ScreenServices {
 public:
  static void SetSound(KitSoundPlayer* player) { sound_ = player; }
  static void SetSettings(KitSettingsPanel* panel) { settings_ = panel; }
  // The sound player, or null when no sound controller is alive (the game manager's check).
  static KitSoundPlayer* Sound();
  static KitSettingsPanel* Settings() { return settings_; }

 private:
  static inline KitSoundPlayer* sound_ = nullptr;
  static inline KitSettingsPanel* settings_ = nullptr;
};

}  // namespace PelkoLabs::Tobok::Controllers
