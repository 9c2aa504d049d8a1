/*
 * Drives the main menu: shows the buttons that the settings and the enabled modes allow, keeps the
 * coin text current and sends the player on to a game mode. The three mode buttons share PlayMode,
 * which records the choice in GameManager before LoadNextScene turns it into a scene. Settings,
 * store, sharing and links are passed on to their own components. The coin handler is added in
 * Awake and removed in OnDestroy, and the two have to stay paired.
 */
#include "screens/TBK_MainMenu.h"

#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/AdsManager.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"
#include "screens/AlertDialog.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLinks.h"
#include "screens/ScreenSharing.h"
#include "screens/TBK_GameSettings.h"
#include "screens/TBK_SFXController.h"
#include "screens/TBK_StoreManager.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameMode;
using Generic::SaveData;
using Generic::Scenes;
using Generic::SoundType;
using Settings::TBKSettings;
using Shared::PlacementNames;
using Shared::Platforms;
using ScreenFlow::SetShown;

namespace {

// A social link is offered only when it is set to something other than the "Not Fetched" placeholder.
bool LinkPresent(const std::optional<std::string>& link) {
  // The search is case-sensitive and covers the whole text, so "Not" at any position hides the
  // button.
  return link && !link->empty() && link->find("Not") == std::string::npos;
}

}  // namespace

void TBK_MainMenu::Awake() {
  ScreenStartup::Awake();  // InitializeController runs inside
  InitializeAds();
  // A purchase in the store, opened over the menu, changes the balance the menu shows.
  SaveData::OnCoinsChanged.get().Add(this, &TBK_MainMenu::ShowCoins);
}

// Pads to two digits: 7 shows as "07" and 120 as "120". The longest 32-bit int takes 11 characters
// and a terminator, which fits the buffer.
void TBK_MainMenu::ShowCoins(int coins) {
  if (!MainMenuUI.coinsText) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", coins);
  MainMenuUI.coinsText->text = digits;
}

void TBK_MainMenu::InitializeController() {
  SetShown(MainMenuUI.ExitScreen, false);
  SetShown(MainMenuUI.LevelsButton, EnableLevelsMode);
  SetShown(MainMenuUI.SurvivalButton, EnableSurvivalMode);
  SetShown(MainMenuUI.SandboxButton, EnableSandboxMode);
  SetShown(MainMenuUI.Facebook, LinkPresent(TBKSettings::GetFacebookURL()));
  SetShown(MainMenuUI.Youtube, LinkPresent(TBKSettings::GetYoutubeURL()));
  SetShown(MainMenuUI.Instagram, LinkPresent(TBKSettings::GetInstagramURL()));
  // This and the two checks below only hide. When a condition does not hold, the button keeps the
  // state the scene gave it.
  if (TBKSettings::GetPlatform() == Platforms::UDP) {
    SetShown(MainMenuUI.RateUs, false);
    SetShown(MainMenuUI.Share, false);
  }
  if (TBKSettings::GetProjectStage() == Settings::Stage::PRODUCTION) SetShown(MainMenuUI.Reset, false);
  if (!TBKSettings::IsAdvertisementsEnabled()) SetShown(MainMenuUI.MoreGames, false);
}

void TBK_MainMenu::InitializeAds() {
  AdsManager::ShowAds(PlacementNames::MainMenu);
  AdsManager::ShowCrosspromoIcon();
  AdsManager::ShowCrosspromoVideo();
}

void TBK_MainMenu::Start() {
  if (GameManager::Instance().IsSFXControllerAvailable())
    if (TBK_SFXController* sound = TBK_SFXController::Instance.get()) {
      // The loop is resumed before the menu track is requested, in case the music was left paused.
      sound->ResumMusicLoop();
      sound->PlayMusicLoop(SoundType::MenusMusic);
    }
  AdsManager::SceneLoadEvent(Generic::ToString(CurrentScene));
  // OnCoinsChanged reports changes, so the balance at opening has to be read from the record
  // directly.
  if (SaveData::Instance) ShowCoins(SaveData::Instance->Coins);
  // Returns the game to normal speed when the menu is reached from a paused game.
  engine::Time::SetTimeScale(1.0f);
}

void TBK_MainMenu::OnDestroy() {
  ScreenStartup::OnDestroy();
  // The event outlives the menu, so a handler left in it would be called on a destroyed object.
  SaveData::OnCoinsChanged.get().Remove(this, &TBK_MainMenu::ShowCoins);
  AdsManager::HideCrosspromoIcon();
  AdsManager::HideCrosspromoVideo();
}

void TBK_MainMenu::PlayLevelsMode() { PlayMode(GameMode::LevelMode); }
void TBK_MainMenu::PlaySurvivalMode() { PlayMode(GameMode::SurvivalMode); }
void TBK_MainMenu::PlaySandboxMode() { PlayMode(GameMode::SandboxMode); }

void TBK_MainMenu::PlayMode(GameMode mode) {
  // The first press wins: a second one, on any mode, must not change the mode or start another
  // fade while the first is under way.
  if (StartLoadNextScene) return;
  ButtonPressed();
  StartLoadNextScene = true;
  GameManager& gm = GameManager::Instance();
  gm.SessionStartScene = CurrentScene;
  // Has to be set before LoadNextScene, which picks the scene from it rather than from an
  // argument.
  gm.CurrentGameMode = mode;
  LoadNextScene();
}

void TBK_MainMenu::LoadNextScene() {
  GameManager& gm = GameManager::Instance();
  // NextScene stands only for a mode that matches none of the cases below.
  Scenes target = NextScene;
  switch (gm.CurrentGameMode) {
    case GameMode::LevelMode: target = LevelsModeScene; break;
    case GameMode::SurvivalMode: target = SurvivalModeScene; break;
    case GameMode::SandboxMode: target = SandboxModeScene; break;
  }
  if (EnableLoadingScreen) {
    // The loading screen is the scene faded to, so the real destination travels in GameManager and
    // has to be stored first.
    gm.NextSceneToLoad = target;
    ScreenFlow::FadeTo(Scenes::LoadingScreen);
  } else {
    ScreenFlow::FadeTo(target);
  }
}

std::string TBK_MainMenu::ShareMessage() { return engine::Application::productName() + "\n" + kShareText; }

void TBK_MainMenu::ShareGame() {
  // Without a rating link the message is shared with an empty one. The callback captures nothing,
  // so it does not depend on the menu still existing when sharing ends.
  ScreenSharing::Share(ShareMessage(), TBKSettings::GetRateUsURL().value_or(""), [](ScreenSharing::ShareResult result) {
    if (result == ScreenSharing::ShareResult::Done)
      AlertDialog::Show("Share Successfull", "Thank you for sharing our game.", {{"Ok", nullptr, true}});
  });
}

void TBK_MainMenu::OpenSettingsScreen() {
  ButtonPressed();
  // false leaves the time scale alone, as there is no game to pause behind the menu.
  if (TBK_GameSettings* settings = TBK_GameSettings::Instance.get()) settings->OpenSettings(false);
}

void TBK_MainMenu::OpenExitScreen() {
  ButtonPressed();
  SetShown(MainMenuUI.ExitScreen, true);
}

void TBK_MainMenu::CloseExitScreen() {
  ButtonPressed();
  SetShown(MainMenuUI.ExitScreen, false);
}

void TBK_MainMenu::ExitGame() { engine::World::Current().RequestQuit(0); }

void TBK_MainMenu::OpenGameStore() {
  ButtonPressed();
  TBK_StoreManager* store = TBK_StoreManager::Instance();
  // A store that is missing or switched off answers with a message, so the press does not go
  // without a response.
  if (!store || !store->isActiveAndEnabled()) {
    Shared::SharedUtils::ShowMessage_TBK(kNoStoreMessage);
    return;
  }
  store->OpenStore(false);
}

void TBK_MainMenu::PrivacyDialogue() {
  // The consent dialogue belongs to the mediation layer, which offers it once it is started.
  if (AdsManager::IsVTReady())
    Shared::SharedUtils::ShowMessage_TBK("The privacy dialogue is not available in this build");
}

void TBK_MainMenu::OpenMoreGames() {
  ButtonPressed();
  ScreenLinks::Open(TBKSettings::GetMoreGamesURL(), "more games");
}

void TBK_MainMenu::RateGame() {
  // The desktop has no in-app review prompt: every store's rating page opens in the browser instead.
  switch (TBKSettings::GetPlatform()) {
    case Platforms::Google:
    case Platforms::Apple:
    case Platforms::Amazon: ScreenLinks::Open(TBKSettings::GetRateUsURL(), "rate us"); break;
    // There is no page to open for this platform; InitializeController hides the button to match.
    case Platforms::UDP: break;
  }
}

// These three pass the setting on as it is. LinkPresent is consulted only in InitializeController,
// when the buttons are shown or hidden.
void TBK_MainMenu::Facebook() { ScreenLinks::Open(TBKSettings::GetFacebookURL(), "Facebook"); }
void TBK_MainMenu::Instagram() { ScreenLinks::Open(TBKSettings::GetInstagramURL(), "Instagram"); }
void TBK_MainMenu::Youtube() { ScreenLinks::Open(TBKSettings::GetYoutubeURL(), "Youtube"); }

void TBK_MainMenu::ResetGame() {
  // The order matters: the old record is let go before the stored progress is deleted, and a new
  // one with default values is in place before LoadProgress runs.
  SaveData::Instance = nullptr;
  Generic::TBK_SaveSystem::DeleteProgress();
  SaveData::Instance = std::make_shared<SaveData>();
  Generic::TBK_SaveSystem::LoadProgress();
}

void TBK_MainMenu::ButtonPressed() { ScreenFlow::ButtonPressed(); }

}  // namespace PelkoLabs::Tobok::Controllers
