/*
 * Passes test-scene button calls on to the current game manager, while the store opens through
 * whatever function is registered in StoreOpener.
 */
#include "kit/TBK_Demo.h"

#include "engine/core/Debug.h"
#include "kit/GameManager.h"

namespace PelkoLabs::Tobok::Controllers {

void TBK_Demo::ObjectiveComplete() { GameManager::Instance().ObjectiveComplete(); }
void TBK_Demo::GameLoose(int index) { GameManager::Instance().GameLoose(index); }
void TBK_Demo::TaskComplete() { GameManager::Instance().TaskComplete(); }
void TBK_Demo::DayComplete() { GameManager::Instance().DayComplete(); }
void TBK_Demo::PauseTimer() { GameManager::Instance().PauseTimer(); }
void TBK_Demo::ResumeTimer() { GameManager::Instance().ResumeTimer(); }
void TBK_Demo::SwitchPlayer(int index) { GameManager::Instance().SwitchPlayer(index, true); }

void TBK_Demo::OpenStore() {
  const auto& opener = StoreOpener.get();
  // Empty while no store has registered; calling an empty std::function throws
  // std::bad_function_call, so this check must come before the call.
  if (!opener) {
    engine::Debug::LogWarning("StoreManager Instace not found !");
    return;
  }
  opener();
}

}  // namespace PelkoLabs::Tobok::Controllers
