#include "content/BannerRoom.h"
#include "content/menus/MenuScenes.h"
#include "content/kit/IntervalAdObject.h"
#include "content/menus/MenuServices.h"
#include "content/menus/MenuWidgets.h"
#include "content/screens/ScreenWidgets.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/TBK_MainMenu.h"

namespace content::menus {

using engine::Color;
using engine::GameObject;
using PelkoLabs::Tobok::Controllers::TBK_MainMenu;
using namespace content::screens;

void BuildMainMenu() {
  AddSoundAndSettings();
  content::EnsureIntervalAd();
  AddMenuServices();
  engine::Transform& c = MenuCanvas("MainMenuCanvas");
  Label("Title", c, "Gaming Club", {0.5f, 1.0f}, {0, -130}, {800, 80}, 60, kTitleColour);
  Label("Subtitle", c, "Run the best club in town", {0.5f, 1.0f}, {0, -190}, {600, 36}, 24, kMutedColour);

  // Hidden by InitializeController where a screen setting says so; created active for that reason.
  auto* menu = GameObject::Create("MainMenu")->AddComponent<TBK_MainMenu>();
  // Levels go through the day and character choice; survival and sandbox through the character choice.
  menu->EnableLoadingScreen = false;
  menu->LevelsModeScene = PelkoLabs::Tobok::Generic::Scenes::LevelSelection;
  menu->SurvivalModeScene = PelkoLabs::Tobok::Generic::Scenes::PlayerSelection;
  menu->SandboxModeScene = PelkoLabs::Tobok::Generic::Scenes::PlayerSelection;
  auto& ui = menu->MainMenuUI;
  Label("CoinsCaption", c, "Coins", {0.0f, 1.0f}, {110, -40}, {180, 30}, 20, kMutedColour);
  ui.coinsText = &Label("CoinsText", c, "00", {0.0f, 1.0f}, {110, -75}, {180, 40}, 32, kCoinColour);

  ui.LevelsButton = &MenuButton(c, "LevelsButton", "Play", kCentre, {0, 40}, {340, 70}, menu, &TBK_MainMenu::PlayLevelsMode);
  ui.SurvivalButton =
      &MenuButton(c, "SurvivalButton", "Survival", kCentre, {0, -45}, {340, 70}, menu, &TBK_MainMenu::PlaySurvivalMode);
  ui.SandboxButton =
      &MenuButton(c, "SandboxButton", "Sandbox", kCentre, {0, -130}, {340, 70}, menu, &TBK_MainMenu::PlaySandboxMode);

  // The secondary actions in a row just above the banner's strip along the bottom edge.
  const engine::Vector2 bottom{0.5f, 0.0f};
  const engine::Vector2 small{170, 56};
  const float y = kBannerRoomHeight + 12 + small.y / 2;
  MenuButton(c, "SettingsButton", "Settings", bottom, {-450, y}, small, menu, &TBK_MainMenu::OpenSettingsScreen);
  MenuButton(c, "StoreButton", "Store", bottom, {-270, y}, small, menu, &TBK_MainMenu::OpenGameStore);
  ui.Share = &MenuButton(c, "ShareButton", "Share", bottom, {-90, y}, small, menu, &TBK_MainMenu::ShareGame);
  ui.RateUs = &MenuButton(c, "RateUsButton", "Rate Us", bottom, {90, y}, small, menu, &TBK_MainMenu::RateGame);
  ui.MoreGames =
      &MenuButton(c, "MoreGamesButton", "More Games", bottom, {270, y}, small, menu, &TBK_MainMenu::OpenMoreGames);
  ui.Reset = &MenuButton(c, "ResetButton", "Reset", bottom, {450, y}, small, menu, &TBK_MainMenu::ResetGame);

  const engine::Vector2 topRight{1.0f, 1.0f};
  const engine::Vector2 social{130, 48};
  ui.Facebook = &MenuButton(c, "FacebookButton", "Facebook", topRight, {-380, -45}, social, menu, &TBK_MainMenu::Facebook);
  ui.Youtube = &MenuButton(c, "YoutubeButton", "Youtube", topRight, {-240, -45}, social, menu, &TBK_MainMenu::Youtube);
  ui.Instagram =
      &MenuButton(c, "InstagramButton", "Instagram", topRight, {-100, -45}, social, menu, &TBK_MainMenu::Instagram);
  engine::Button& exitButton =
      MenuButton(c, "ExitButton", "Exit", topRight, {-100, -110}, social, menu, &TBK_MainMenu::OpenExitScreen);
  // A banner on the top edge would cover the row on a narrow screen: the four stand in a column at the
  // right edge instead, clear of the strip and the title.
  const float column = -80;
  FollowBanner(ui.Facebook->gameObject(), {column, -45});
  FollowBanner(ui.Youtube->gameObject(), {column, -103});
  FollowBanner(ui.Instagram->gameObject(), {column, -161});
  FollowBanner(exitButton.gameObject(), {column, -219});

  // The exit confirmation covers the menu and takes its presses while open.
  GameObject& exit = Stretched("ExitScreen", c);
  AddImage(exit, kDimColour);
  GameObject& window = Rect("ExitWindow", exit.transform(), kCentre, {0, 0}, {560, 260});
  AddImage(window, kWindowColour);
  Label("ExitQuestion", window.transform(), "Do you really want to quit?", kCentre, {0, 50}, {500, 50}, 28,
        Color::white());
  MenuButton(window.transform(), "ExitYesButton", "Quit", {0.5f, 0.0f}, {-120, 55}, {200, 60}, menu,
             &TBK_MainMenu::ExitGame);
  MenuButton(window.transform(), "ExitNoButton", "Stay", {0.5f, 0.0f}, {120, 55}, {200, 60}, menu,
             &TBK_MainMenu::CloseExitScreen);
  ui.ExitScreen = &exit;
}

}  // namespace content::menus
