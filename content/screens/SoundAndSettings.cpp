/*
 * Builds two long-lived objects, the sound controller and the settings panel, as prefabs
 * registered under a path. RegisterSoundAndSettings has to run before AddSoundAndSettings can find
 * them. Scene builders call the latter at their start, and it creates each object only while that
 * object's Instance is empty, so the first scene makes them and later ones reuse them. Each build
 * function adds its controller to the root, creates the parts beneath it and stores them in the
 * controller's fields.
 */
#include "content/screens/SoundAndSettings.h"

#include "content/screens/ScreenWidgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/TBK_GameSettings.h"
#include "screens/TBK_SFXController.h"

namespace content::screens {

using engine::AudioClip;
using engine::AudioMixer;
using engine::Color;
using engine::GameObject;
using PelkoLabs::Tobok::Controllers::TBK_GameSettings;
using PelkoLabs::Tobok::Controllers::TBK_SFXController;

namespace {

// The gameplay music sits under the club's own sounds; the menu music plays at full volume.
constexpr float kMenusMusicVolume = 1.0f;
constexpr float kGamePlayVolume = 0.5f;

// Takes the bare name of a sound, so Clip("ButtonPress") loads "sounds/ButtonPress.wav".
std::shared_ptr<AudioClip> Clip(const std::string& name) { return AudioClip::Load(SoundAsset(name)); }

// Each source sits on its own child of the root, so it goes away together with the controller. The
// mixer group passed in decides which of the two exposed volumes applies to it.
engine::AudioSource* Channel(GameObject& root, const std::string& name,
                             std::shared_ptr<engine::AudioMixerGroup> group) {
  auto* source = GameObject::Create(name, &root.transform())->AddComponent<engine::AudioSource>();
  source->outputAudioMixerGroup = std::move(group);
  return source;
}

void BuildSFXController(GameObject& root) {
  auto* sound = root.AddComponent<TBK_SFXController>();
  sound->SoundFadeDuration = 0.5f;
  sound->SplashScreen = Clip("GameSplash");
  sound->MenusMusic = Clip("MenusMusic");
  sound->GamePlayMusic = Clip("GamePlayMusic");
  sound->MenusMusicVolume = kMenusMusicVolume;
  sound->GamePlayVolume = kGamePlayVolume;
  sound->LevelComplete = Clip("LevelComplete");
  sound->LevelFailed = Clip("LevelFailed");
  sound->CountDown = Clip("CountDown");
  sound->ButtonPress = Clip("ButtonPress");
  sound->VirtualItemPurchase = Clip("VirtualItemPurchase");

  // The sliders' 0..1 values drive the two groups' loudness directly.
  auto mixer = AudioMixer::Create("SoundMixer");
  // Two groups keep music and effects independent: turning one down leaves the other as it was.
  auto music = mixer->AddGroup("Music");
  auto effects = mixer->AddGroup("SFX");
  // The parameter names come from the controller's own constants, so both sides refer to the same
  // entries. Under the linear mapping a value of 0.5 means half the amplitude, about -6 dB, and
  // not half a decibel.
  mixer->ExposeVolume(TBK_SFXController::kMusicVolumeParameter, music, AudioMixer::ParameterMapping::LinearGain);
  mixer->ExposeVolume(TBK_SFXController::kSFXVolumeParameter, effects, AudioMixer::ParameterMapping::LinearGain);
  sound->SoundMixer = mixer;

  engine::AudioSource* bg = Channel(root, "BGAudioSource", music);
  bg->loop = true;
  // This is the track's own level on its source, kept apart from the Music group's volume, which
  // carries the user's setting.
  bg->volume = kMenusMusicVolume;
  sound->BGAudioSource = bg;
  // Left at its default settings, unlike the music source, because effects are not meant to loop.
  sound->SFXAudioSource = Channel(root, "SFXAudioSource", effects);
}

// Works from the outside in: canvas, dimming panel, window, then the widgets. Listeners are
// attached last, when every widget they concern has been stored on the controller.
void BuildGameSettings(GameObject& root) {
  auto* settings = root.AddComponent<TBK_GameSettings>();

  // A canvas of its own above every screen, since the panel outlives the scenes it is shown in.
  GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("SettingsCanvas", &root.transform());
  // At 100 the panel covers the menu and loading canvases, which use 0, and stays below the store
  // and the dialog.
  MakeCanvas(*canvas, 100);

  GameObject& panel = Stretched("SettingsPanel", canvas->transform());
  AddImage(panel, Color{0.0f, 0.0f, 0.0f, 0.6f});  // dims the screen and catches presses behind the window
  // The controller gets the full-screen panel rather than the window. Since the window and its
  // widgets are children of the panel, switching the panel off hides everything at once.
  settings->SettingsPanel = &panel;

  GameObject& window = Rect("Window", panel.transform(), kCentre, {0, 0}, {620, 440});
  AddImage(window, Color{0.11f, 0.13f, 0.2f, 0.97f});
  engine::Transform& w = window.transform();
  const Color labelColour = Color::white();
  Label("Title", w, "SETTINGS", {0.5f, 1.0f}, {0, -40}, {400, 50}, 34, labelColour);

  // The three rows are 70 apart, at y = -120, -190 and -260. Labels span x from -270 to -70 and
  // controls from -60 to 240, inside the window's half width of 310.
  Label("MusicLabel", w, "Music", {0.5f, 1.0f}, {-170, -120}, {200, 40}, 24, labelColour);
  settings->MusicSlider = &VolumeSlider("MusicSlider", w, {0.5f, 1.0f}, {90, -120}, {300, 22});
  Label("SFXLabel", w, "Sound Effects", {0.5f, 1.0f}, {-170, -190}, {200, 40}, 24, labelColour);
  settings->SFXSlider = &VolumeSlider("SFXSlider", w, {0.5f, 1.0f}, {90, -190}, {300, 22});
  Label("GraphicsLabel", w, "Graphics", {0.5f, 1.0f}, {-170, -260}, {200, 40}, 24, labelColour);
  // Options keep the order of the engine's list of quality names, so the index chosen here is also
  // an index into that list.
  settings->GraphicsDropdown = &Choice("GraphicsDropdown", w, QualityLevels(), {0.5f, 1.0f}, {90, -260}, {300, 40});

  engine::Button& save = TextButton("SaveButton", w, "Save", {0.5f, 0.0f}, {-120, 60}, {200, 60});
  engine::Button& discard = TextButton("DiscardButton", w, "Discard", {0.5f, 0.0f}, {120, 60}, {200, 60});

  // Scene-bound handlers: they belong to the panel and stay when code clears a widget's listeners.
  settings->MusicSlider->onValueChanged.AddPersistentListener([settings](float) { settings->SetMusicVolume(); });
  // The value carried by the event is dropped because the controller's methods take no argument.
  // The settings pointer is captured unchecked, which relies on the widgets being descendants of
  // the object that holds the controller.
  settings->SFXSlider->onValueChanged.AddPersistentListener([settings](float) { settings->SetSFXVolume(); });
  settings->GraphicsDropdown->onValueChanged.AddPersistentListener([settings](int) { settings->SetGraphicsQuality(); });
  save.onClick.AddPersistentListener(settings, &TBK_GameSettings::SaveSettings);
  discard.onClick.AddPersistentListener(settings, &TBK_GameSettings::DiscardSettings);
}

}  // namespace

// Asks the engine for the names, so the dropdown follows whatever levels it defines and no second
// list has to be kept in step.
std::vector<std::string> QualityLevels() { return engine::QualitySettings::names(); }

std::string SoundAsset(const std::string& name) { return "sounds/" + name + ".wav"; }

// Only ties the two paths to their build functions; the objects themselves are made in
// AddSoundAndSettings.
void RegisterSoundAndSettings() {
  engine::Resources::RegisterPrefab(kSFXControllerPath, {"TBK_SFXController", BuildSFXController});
  engine::Resources::RegisterPrefab(kGameSettingsPath, {"TBK_GameSettings", BuildGameSettings});
}

// Can be called by every scene. The two checks are independent, so if only one object is missing,
// only that one is created. A path with no registered prefab is skipped without a message, and the
// scene goes on without that object.
void AddSoundAndSettings() {
  if (!TBK_SFXController::Instance)
    if (const engine::Prefab* prefab = engine::Resources::LoadPrefab(kSFXControllerPath)) engine::Instantiate(*prefab);
  if (!TBK_GameSettings::Instance)
    if (const engine::Prefab* prefab = engine::Resources::LoadPrefab(kGameSettingsPath)) engine::Instantiate(*prefab);
}

}  // namespace content::screens
