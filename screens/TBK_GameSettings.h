#pragma once
// The settings panel shared by the main menu and the gameplay scene: music and effects volume
// sliders and the graphics quality drop-down. Moving a control applies it at once; saving stores
// the three values in the save record, discarding restores the stored ones. Lives across scene
// loads; a second instance removes itself when it wakes.
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/ContextRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
class Dropdown;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

class TBK_GameSettings : public engine::Component {
 public:
  using onGameSettingsClosed = engine::Event<>;

  static inline engine::ContextRef<TBK_GameSettings> Instance;
  // Run whenever the panel closes, by saving or discarding. Subscribers remove their handler before
  // they are destroyed.
  static inline engine::ContextValue<onGameSettingsClosed> OnGameSettingsClosed;

  engine::Ref<engine::GameObject> SettingsPanel;
  engine::Ref<engine::Slider> MusicSlider;
  engine::Ref<engine::Slider> SFXSlider;
  engine::Ref<engine::Dropdown> GraphicsDropdown;

  void Awake() override;

  void Initialize();
  // Puts the stored volumes and quality on the controls, the mixer and the engine.
  void LoadStoredValues();

  // StopTime pauses the game at the kit's pause time scale while the panel is open.
  void OpenSettings(bool StopTime);
  void CloseSettings();
  void SaveSettings();
  void DiscardSettings();

  // Change handlers of the controls; none of them saves.
  void SetMusicVolume();
  void SetSFXVolume();
  void SetGraphicsQuality();

  void ButtonPressed();
};

}  // namespace PelkoLabs::Tobok::Controllers
