/*
 * Brings up the game's shared parts and moves on after a delay. Start triggers the game's
 * initialization, whose event runs InitializeController; that applies the stored sound and
 * settings values, starts the StartGame countdown, completes the player list and saves. When the
 * countdown ends, LoadNextScene hands over to the fade system.
 */
#include "screens/TBK_SplashScreen.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Image.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/settings/TBKSettings.h"
#include "screens/TBK_GameSettings.h"
#include "screens/TBK_SFXController.h"

namespace PelkoLabs::Tobok::Controllers {

using Settings::TBKSettings;

void TBK_SplashScreen::Start() {
  if (BrandLogo) {
    const std::string path = TBKSettings::GetBrandLogoPath();
    if (auto logo = engine::Sprite::Load(path)) BrandLogo->sprite = std::move(logo);
    else engine::Debug::LogWarning("Brand logo missing: " + path);
  }
  engine::Time::SetTargetFrameRate(60);
  GameManager& manager = GameManager::Instance();
  // Subscribing comes before InitializeGame, so an event raised during that very call still
  // reaches the handler.
  manager.OnGameInitialized.Add(this, &TBK_SplashScreen::InitializeController);
  manager.InitializeGame();
  if (manager.IsSFXControllerAvailable() && TBK_SFXController::Instance)
    TBK_SFXController::Instance->PlaySingleSFX(Generic::SoundType::GameSplash);
}

void TBK_SplashScreen::OnDestroy() {
  // Covers the case where the screen goes away before the event arrived; otherwise the handler has
  // already removed itself.
  GameManager::Instance().OnGameInitialized.Remove(this, &TBK_SplashScreen::InitializeController);
}

void TBK_SplashScreen::InitializeController() {
  if (TBK_SFXController::Instance) TBK_SFXController::Instance->Initialize();
  else engine::Debug::LogWarning("The splash screen needs the sound controller in its scene");
  if (TBK_GameSettings::Instance) TBK_GameSettings::Instance->LoadStoredValues();
  else engine::Debug::LogWarning("The splash screen needs the settings panel in its scene");
  StartCoroutine(StartGame());
  // One run is enough: a later event would start a second countdown and load the next scene again.
  GameManager::Instance().OnGameInitialized.Remove(this, &TBK_SplashScreen::InitializeController);
  TopUpPlayers(TBKSettings::GetTotalPlayers());
  Generic::TBK_SaveSystem::SaveProgress();
}

// Needs a loaded save record, which is why it is called only once initialization has been
// reported. A total of 0 leaves an empty list empty.
void TBK_SplashScreen::TopUpPlayers(int total) {
  auto& players = Generic::SaveData::Instance->PlayersData;
  if (players.empty()) {
    for (int i = 0; i < total; ++i) players.emplace_back(i == 0);
    return;
  }
  while (static_cast<int>(players.size()) < total) players.emplace_back(false);
}

engine::Task TBK_SplashScreen::StartGame() {
  // Real time keeps the delay the same at any time scale.
  co_await engine::WaitForSecondsRealtime{WaitTime};
  LoadNextScene();
}

void TBK_SplashScreen::LoadNextScene() {
  GameManager::Instance().SessionStartScene = Generic::Scenes::SplashScreen;
  if (FadeSystem::Instance) FadeSystem::Instance->LoadScene(Generic::ToString(NextScene));
  else engine::Debug::LogError("No fade system to load " + Generic::ToString(NextScene) + " with");
}

}  // namespace PelkoLabs::Tobok::Controllers
