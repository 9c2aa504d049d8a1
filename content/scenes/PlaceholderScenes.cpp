/*
 * Registers three simple menu scenes that differ only in their title and buttons. Their builders
 * all go through Build, which lays out a canvas, adds a PlaceholderScreen to its root and binds
 * each button to StartGame with that entry's mode and player. Registering creates no widgets; that
 * happens when a builder runs.
 */
#include "content/scenes/PlaceholderScenes.h"

#include <string>

#include "content/level/LevelWidgets.h"
#include "content/scenes/PlaceholderScreen.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using engine::GameObject;
using PelkoLabs::Tobok::Generic::GameMode;
using PelkoLabs::Tobok::Generic::Scenes;
using namespace level::widgets;

namespace {

// The strings are plain pointers, and the click listeners keep copies of the entry, so the text
// must outlive the buttons; the string literals used below do.
struct Entry {
  const char* name;
  const char* text;
  GameMode mode;
  int player;
};

// The scene value does double duty: its name becomes the root object's name, and the value is
// stored on the screen, which StartGame later records as the scene the session started from.
void Build(Scenes scene, const std::string& title, std::initializer_list<Entry> buttons) {
  screens::AddSoundAndSettings();
  GameObject* root = Node(PelkoLabs::Tobok::Generic::ToString(scene), nullptr);
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  engine::Transform* t = &root->transform();
  Box(t, "Background", kCenter, {0, 0}, {1280, 720}, {0.1f, 0.1f, 0.16f, 1});
  Label(t, "Title", title, 44, kTop, {0, -90}, {900, 70}, {1, 0.85f, 0.3f, 1});
  Label(t, "Placeholder", "(placeholder screen)", 20, kTop, {0, -140}, {600, 30}, {0.7f, 0.7f, 0.75f, 1});

  auto* screen = root->AddComponent<PlaceholderScreen>();
  screen->scene = scene;
  screen->levelLabel = Label(t, "LevelText", "", 28, kCenter, {0, 90}, {400, 40});
  // The listener tests this reference at every press, so a press does nothing once the screen is
  // gone. The entry is captured by value because the list it comes from no longer exists when a
  // click arrives.
  engine::Ref<PlaceholderScreen> ref = screen;
  float y = 10;
  for (const Entry& e : buttons) {
    MakeButton(t, e.name, e.text, kCenter, {0, y}, {320, 64})->onClick.AddPersistentListener([ref, e] {
      if (ref) ref->StartGame(e.mode, e.player);
    });
    // Buttons are 64 high, so a step of 84 leaves a gap of 20; three entries have their centres at
    // y = 10, -74 and -158.
    y -= 84;
  }
}

}  // namespace

void RegisterPlaceholderScenes() {
  engine::SceneManager::Register("MainMenu", [] {
    Build(Scenes::MainMenu, "Gaming Club",
          {{"PlayButton", "Play", GameMode::LevelMode, 1},
           {"SurvivalButton", "Survival", GameMode::SurvivalMode, 1},
           {"SandboxButton", "Sandbox", GameMode::SandboxMode, 1}});
  });
  engine::SceneManager::Register("LevelSelection", [] {
    Build(Scenes::LevelSelection, "Choose a day", {{"PlayButton", "Play", GameMode::LevelMode, 1}});
  });
  // These buttons all start the same mode; only the player number, 1 to 3, tells the characters
  // apart.
  engine::SceneManager::Register("PlayerSelection", [] {
    Build(Scenes::PlayerSelection, "Choose your manager",
          {{"AlexButton", "Play as Alex", GameMode::LevelMode, 1},
           {"BeaButton", "Play as Bea", GameMode::LevelMode, 2},
           {"CamButton", "Play as Cam", GameMode::LevelMode, 3}});
  });
}

}  // namespace content
