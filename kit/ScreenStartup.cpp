#include "kit/ScreenStartup.h"

#include "kit/GameManager.h"

namespace PelkoLabs::Tobok::Controllers {

void ScreenStartup::Awake() {
  GameManager& manager = GameManager::Instance();
  manager.OnGameInitialized.Add(this, &ScreenStartup::OnGameInitialized);
  manager.InitializeGame();
}

void ScreenStartup::OnDestroy() {
  // A screen destroyed before the event fired must not be called afterwards.
  GameManager::Instance().OnGameInitialized.Remove(this, &ScreenStartup::OnGameInitialized);
}

void ScreenStartup::OnGameInitialized() {
  GameManager::Instance().OnGameInitialized.Remove(this, &ScreenStartup::OnGameInitialized);
  initialized_ = true;
  InitializeScreen();
}

}  // namespace PelkoLabs::Tobok::Controllers
