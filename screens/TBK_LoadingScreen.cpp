/*
 * Starts a background load with activation held, then lets Update move the bar towards the load's
 * progress frame by frame. When the bar is nearly full and the load is waiting, Update starts
 * ActivateLevel once, which waits, changes the music for gameplay and hands the held load to the
 * fade system. Async, progress and the bar's fill are the state these steps share.
 */
#include "screens/TBK_LoadingScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "kit/AdsManager.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "screens/TBK_SFXController.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::Task;
using Generic::Scenes;

void TBK_LoadingScreen::Start() {
  InitializeController();
  StartCoroutine(StartLevelLoad());
  InitializeAds();
}

void TBK_LoadingScreen::InitializeController() {
  if (LoadingBar) LoadingBar->SetActive(false);
  if (LoadingIcon) LoadingIcon->SetActive(false);
  SetFill(0.0f);
  if (LoadingType == LoadingTypes::Icon && LoadingIcon) LoadingIcon->SetActive(true);
  if (LoadingType == LoadingTypes::Bar && LoadingBar) LoadingBar->SetActive(true);
}

void TBK_LoadingScreen::InitializeAds() {
  AdsManager::ShowAds(Shared::PlacementNames::LoadingScreen);
  AdsManager::ShowCrosspromoNativeAd();
}

Task TBK_LoadingScreen::StartLevelLoad() {
  GameManager& game = GameManager::Instance();
  std::string target = Generic::ToString(game.NextSceneToLoad);
  // Loading the loading screen again, or a scene that was never registered, would leave the player
  // on this screen for good; the main menu is the way out.
  if (game.NextSceneToLoad == Scenes::LoadingScreen || !engine::SceneManager::Exists(target)) {
    const std::string fallback = Generic::ToString(Scenes::MainMenu);
    engine::Debug::LogError("TBK_LoadingScreen: cannot load '" + target + "' from the loading screen; loading " +
                            fallback + " instead");
    // Written back as well, because ActivateLevel reads NextSceneToLoad to decide on the gameplay
    // music.
    game.NextSceneToLoad = Scenes::MainMenu;
    target = fallback;
  }
  Async = engine::SceneManager::LoadSceneAsync(target);
  if (Async) Async->allowSceneActivation = false;
  co_return;
}

void TBK_LoadingScreen::Update() {
  if (!Async || Async->isDone) return;
  // Clamped to 1 so that a long frame reaches the target at most and cannot overshoot it.
  const float dt = engine::Mathf::Clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
  const float loaded = Async->progress;
  // Starting from -1, the bar stays empty until progress passes 0. With loaded at 0.9 and dt at
  // 0.1, the first step adds 0.19 and gives -0.81.
  progress += (loaded - progress) * dt;

  float fill = Fill();
  if (fill < kEaseFromFill) {
    SetFill(engine::Mathf::Clamp01(progress));
    return;
  }
  // From here the fill eases towards 1 by itself, no longer following the load: at 0.8 with dt
  // 0.02 it moves a tenth of the remaining 0.2, to 0.82. Such steps only creep up on 1, hence the
  // release at kReleaseFill.
  if (fill != 1.0f) fill = SetFill(fill + (1.0f - fill) * std::min(dt * 5.0f, 1.0f));
  if (fill >= kReleaseFill && loaded >= kHeldLoadProgress && !LevelLoadComplete) {
    // Set before the coroutine starts, so later frames cannot start a second activation.
    LevelLoadComplete = true;
    StartCoroutine(ActivateLevel());
  }
}

float TBK_LoadingScreen::Fill() const { return LoadingBarFill ? LoadingBarFill->fillAmount() : unassignedFill_; }

float TBK_LoadingScreen::SetFill(float amount) {
  if (!LoadingBarFill) return unassignedFill_ = amount;
  LoadingBarFill->SetFillAmount(amount);
  return LoadingBarFill->fillAmount();
}

Task TBK_LoadingScreen::ActivateLevel() {
  // DelayTime counts from the moment the bar and the load are ready, not from the opening of the
  // screen.
  co_await engine::WaitForSeconds{DelayTime};
  GameManager& game = GameManager::Instance();
  if (game.NextSceneToLoad == Scenes::GamePlay && game.IsSFXControllerAvailable())
    if (TBK_SFXController* sound = TBK_SFXController::Instance.get())
      sound->CrossFadeMusicLoop(Generic::SoundType::GamePlayMusic);
  if (FadeSystem* fade = FadeSystem::Instance.get()) {
    fade->LoadSceneAsync(Async);
  } else if (Async) {
    // Without a fade system (it comes with the game manager) the held load is released directly.
    engine::Debug::LogWarning("TBK_LoadingScreen: no FadeSystem; activating the scene without a fade");
    Async->allowSceneActivation = true;
  }
}

}  // namespace PelkoLabs::Tobok::Controllers
