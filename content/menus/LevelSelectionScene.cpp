/*
 * Builds the screen on which the player picks a day. It adds the shared sound, settings and menu
 * services, then creates a TBK_LevelSelection component and hands it the widgets it works with: a
 * grid of level buttons, a highlight frame and an info line. The buttons and the info texts both
 * follow the order of config.levels, so one index serves both. The Back and Next buttons call the
 * component directly.
 */
#include "content/level/LevelConfig.h"
#include "content/menus/MenuScenes.h"
#include "content/menus/MenuServices.h"
#include "content/menus/MenuWidgets.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/TBK_LevelSelection.h"

namespace content::menus {

using engine::Color;
using engine::GameObject;
using PelkoLabs::Tobok::Controllers::TBK_LevelSelection;
using namespace content::screens;

namespace {

// The panel's width is written out for the same five columns, so change both together.
constexpr int kColumns = 5;

// A timed level named "Day 1" with instruction "Open up" and 5 minutes gives "Day 1: Open up (5
// min)". Seconds are not shown, and an untimed level ends after the instruction.
std::string InfoFor(const LevelConfigEntry& level) {
  std::string text = level.name + ": " + level.instruction;
  if (level.timer) text += " (" + std::to_string(level.minutes) + " min)";
  return text;
}

}  // namespace

void BuildLevelSelection() {
  AddSoundAndSettings();
  AddMenuServices();
  const LevelControllerConfig config = LevelControllerConfig::Load();
  engine::Transform& c = MenuCanvas("LevelSelectionCanvas");
  Label("Title", c, "Choose a day", {0.5f, 1.0f}, {0, -70}, {800, 70}, 48, kTitleColour);

  auto* screen = GameObject::Create("LevelSelection")->AddComponent<TBK_LevelSelection>();
  screen->EnableLoadingScreen = false;  // the character choice comes first; it goes through the loading screen
  screen->HighlightOffset = 6.0f;
  screen->EnableDynamicLabels = true;
  screen->EnableLevelInfo = true;
  for (const LevelConfigEntry& level : config.levels) screen->LevelInfo.push_back(InfoFor(level));

  // Room for five buttons of 120 with four gaps of 24, and two rows of 110 with one gap: 696 by
  // 244, enough for ten levels.
  GameObject& panel = Rect("LevelsPanel", c, kCentre, {0, 40}, {5 * 120 + 4 * 24, 2 * 110 + 24});
  auto* grid = panel.AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {120, 110};
  grid->spacing = {24, 24};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = kColumns;
  // Position is left to the grid, so every button can be given the same one. The text starts
  // empty, as dynamic labels are switched on for this screen.
  for (std::size_t i = 0; i < config.levels.size(); ++i)
    TextButton("Level" + std::to_string(i + 1), panel.transform(), "", kCentre, {0, 0}, {120, 110});
  screen->LevelsPanel = &panel;

  // A frame of four edges around the selected button, clear of the number on it.
  GameObject& highlight = Stretched("HighlightState", panel.transform());
  // The frame shares the panel with the buttons; without this the grid would give it a cell as if
  // it were one more button.
  highlight.AddComponent<engine::LayoutElement>()->ignoreLayout = true;
  // The frame reaches HighlightOffset beyond the button on every side; each edge fills that margin.
  const float o = screen->HighlightOffset;
  // Anchors stretch an edge along one side of the frame and the offsets give its thickness. With o
  // at 6, EdgeTop is pinned to the top and reaches from 6 below it up to the line itself.
  struct Edge {
    const char* name;
    engine::Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
  };
  for (const Edge& e : {Edge{"EdgeTop", {0, 1}, {1, 1}, {0, -o}, {0, 0}}, Edge{"EdgeBottom", {0, 0}, {1, 0}, {0, 0}, {0, o}},
                        Edge{"EdgeLeft", {0, 0}, {0, 1}, {0, 0}, {o, 0}}, Edge{"EdgeRight", {1, 0}, {1, 1}, {-o, 0}, {0, 0}}}) {
    GameObject& side = Stretched(e.name, highlight.transform());
    auto& rect = RectOf(side);
    rect.SetAnchors(e.anchorMin, e.anchorMax);
    rect.SetOffsetMin(e.offsetMin);
    rect.SetOffsetMax(e.offsetMax);
    // The frame lies over the selected button's surroundings, so its edges must not take presses.
    AddImage(side, Color{1.0f, 0.85f, 0.3f, 1.0f}).raycastTarget = false;
  }
  screen->HighlightState = &highlight;

  GameObject& info = Rect("InfoPanel", c, {0.5f, 0.0f}, {0, 190}, {900, 70});
  AddImage(info, kWindowColour);
  engine::Text& infoText = Label("InfoText", info.transform(), "", kCentre, {0, 0}, {860, 60}, 22, Color::white());
  screen->InfoPanel = &info;
  screen->InfoText = &infoText;

  // The two buttons mirror each other: anchored to the bottom left and right corners, each with
  // its centre 150 in and 70 up.
  MenuButton(c, "BackButton", "Back", {0.0f, 0.0f}, {150, 70}, {200, 64}, screen, &TBK_LevelSelection::BackButton);
  MenuButton(c, "NextButton", "Next", {1.0f, 0.0f}, {-150, 70}, {200, 64}, screen, &TBK_LevelSelection::NextButton);
}

}  // namespace content::menus
