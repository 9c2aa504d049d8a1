/*
 * Assembles the character selection scene in code. The shared services come first, then the
 * canvas, then the TBK_PlayerSelection controller, which has to exist before the buttons that are
 * bound to its methods. The level configuration supplies the characters and the attribute names; a
 * character becomes one figure on the stage and one entry in Players. The remaining widgets are
 * handed to the controller through SelectionUI as they are made.
 */
#include "content/level/LevelConfig.h"
#include "content/menus/MenuScenes.h"
#include "content/menus/MenuServices.h"
#include "content/menus/MenuWidgets.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/shared/GenericEnums.h"
#include "screens/TBK_PlayerSelection.h"

namespace content::menus {

using engine::Color;
using engine::GameObject;
using PelkoLabs::Tobok::Controllers::PlayerAttributes;
using PelkoLabs::Tobok::Controllers::TBK_PlayerSelection;
using namespace content::screens;

namespace {

// The character's stand-in on the stage: a figure in its colour.
GameObject& Figure(engine::Transform& stage, const CharacterConfig& character) {
  // The figures all sit at the stage's centre, so any that are active together overlap. Measured
  // from the bottom edge of the 300-unit rectangle, the body fills 0 to 200 and the head 205 to
  // 295.
  GameObject& figure = Rect("Player_" + character.name, stage, kCentre, {0, 0}, {200, 300});
  AddImage(Rect("Body", figure.transform(), {0.5f, 0.0f}, {0, 100}, {140, 200}), character.color).raycastTarget = false;
  AddImage(Rect("Head", figure.transform(), {0.5f, 1.0f}, {0, -50}, {90, 90}), Color{0.95f, 0.8f, 0.65f, 1})
      .raycastTarget = false;
  return figure;
}

// Translates one configured character into the controller's own record. The record points at the
// figure, so the figure has to be created first and must stay alive while the record is used. A
// purchaseType that cannot be parsed only logs a warning; the record is still completed and
// returned.
PlayerAttributes AttributesOf(const CharacterConfig& character, GameObject& figure) {
  PlayerAttributes player;
  player.PlayerName = character.name;
  player.PlayerObject = &figure;
  player.PlayerInfo = character.info;
  player.Attributes = character.attributes;
  if (!PelkoLabs::Tobok::Generic::TryParse(character.purchaseType, player.PurchaseType))
    engine::Debug::LogWarning("Character " + character.name + ": unknown purchaseType \"" + character.purchaseType +
                              "\"; it is always available");
  player.VirtualItemPrice = character.price;
  player.LevelRequired = character.levelRequired;
  return player;
}

}  // namespace

void BuildPlayerSelection() {
  AddSoundAndSettings();
  AddMenuServices();
  // Loaded once per build, so the figures and the attribute bars below come from the same reading
  // of the settings.
  const LevelControllerConfig config = LevelControllerConfig::Load();
  engine::Transform& c = MenuCanvas("PlayerSelectionCanvas");
  Label("Title", c, "Choose your manager", {0.5f, 1.0f}, {0, -60}, {800, 70}, 44, kTitleColour);

  // The controller lives on an object of its own, outside the canvas. It is created this early
  // because MenuButton needs the pointer for its listeners.
  auto* screen = GameObject::Create("PlayerSelection")->AddComponent<TBK_PlayerSelection>();
  screen->PreviousScene = PelkoLabs::Tobok::Generic::Scenes::LevelSelection;
  screen->NextScene = PelkoLabs::Tobok::Generic::Scenes::GamePlay;
  screen->EnableLoadingScreen = true;
  screen->EnablePlayerInfo = false;
  // Taken by reference; with a copy, the widgets assigned below would never reach the controller.
  auto& ui = screen->SelectionUI;

  Label("CoinsCaption", c, "Coins", {0.0f, 1.0f}, {110, -40}, {180, 30}, 20, kMutedColour);
  ui.CoinsAmount = &Label("CoinsAmount", c, "", {0.0f, 1.0f}, {110, -75}, {180, 40}, 32, kCoinColour);

  // Centred 250 left of the middle and 320 wide, the stage spans x from -410 to -90. The arrow
  // buttons span -505 to -435 and -65 to 5, which leaves 25 units free on either side.
  GameObject& stage = Rect("Stage", c, kCentre, {-250, 0}, {320, 340});
  // Players follows the order of the configuration, and each figure is made just before the record
  // that points at it.
  for (const CharacterConfig& character : config.characters)
    screen->Players.push_back(AttributesOf(character, Figure(stage.transform(), character)));
  ui.PlayerName = &Label("PlayerName", c, "", kCentre, {-250, -200}, {320, 44}, 32, Color::white());
  ui.PreviousPlayer =
      &MenuButton(c, "PreviousPlayerButton", "<", kCentre, {-470, 0}, {70, 90}, screen, &TBK_PlayerSelection::SelectPrevious);
  ui.NextPlayer =
      &MenuButton(c, "NextPlayerButton", ">", kCentre, {-30, 0}, {70, 90}, screen, &TBK_PlayerSelection::SelectNext);

  // One bar per attribute, with its name.
  GameObject& bars = Rect("Attributes", c, kCentre, {300, 90}, {420, 200});
  AddImage(bars, kWindowColour);
  // Rows start 40 below the panel's top and step down by 60: y is -40, -100 and -160 for k = 0, 1
  // and 2. The panel is 200 high, so three rows fit; a fourth, at -220, would need a taller one.
  for (std::size_t k = 0; k < config.attributeNames.size(); ++k) {
    const float y = -40.0f - 60.0f * static_cast<float>(k);
    Label("AttributeName" + std::to_string(k + 1), bars.transform(), config.attributeNames[k], {0.0f, 1.0f},
          {80, y}, {140, 36}, 22, kMutedColour);
    GameObject& track = Rect("AttributeBar" + std::to_string(k + 1), bars.transform(), {0.0f, 1.0f}, {280, y},
                             {230, 20});
    AddImage(track, Color{0.2f, 0.22f, 0.3f, 1}).raycastTarget = false;
    // The fill covers the whole track, and its fill amount decides how much of it is drawn, so a
    // new value needs no resizing.
    engine::Image& fill = AddImage(Stretched("Fill", track.transform()), Color{0.3f, 0.75f, 0.45f, 1});
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    // Bars are pushed in the order of attributeNames, so the bar at index k belongs to the name at
    // index k.
    ui.AtrributeFillBars.push_back(&fill);
  }

  // How a locked character is unlocked, and the coin unlock.
  GameObject& info = Rect("PlayerInfoObject", c, kCentre, {300, -110}, {420, 150});
  AddImage(info, kWindowColour);
  engine::Text& infoText =
      Label("PlayerInfoText", info.transform(), "", {0.5f, 1.0f}, {0, -35}, {390, 56}, 22, Color::white());
  ui.PlayerInfoText = &infoText;
  ui.PlayerInfoObject = &info;
  // Made with TextButton rather than MenuButton, so no listener is attached here; the controller
  // gets the button itself through SelectionUI.
  engine::Button& buy = TextButton("PurchaseButton_Virtual", info.transform(), "Unlock", {0.5f, 0.0f}, {0, 40},
                                   {240, 56});
  ui.PurchaseButton_Virtual = &buy;
  // This is the button's own caption, the Text child that TextButton made, so it reads "Unlock"
  // until something else is written to it.
  ui.PurchaseAmount_Virtual = buy.gameObject().GetComponentInChildren<engine::Text>(true);

  MenuButton(c, "BackButton", "Back", {0.0f, 0.0f}, {150, 70}, {200, 64}, screen, &TBK_PlayerSelection::BackButton);
  ui.PlayLevel =
      &MenuButton(c, "PlayLevelButton", "Play", {1.0f, 0.0f}, {-150, 70}, {200, 64}, screen, &TBK_PlayerSelection::NextButton);
}

}  // namespace content::menus
