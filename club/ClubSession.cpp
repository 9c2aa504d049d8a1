/*
 * Catches the game-initialised event once: the handler is added ahead of InitializeGame, so even
 * an event raised inside that call reaches it, and then it removes itself.
 */
#include "club/ClubSession.h"

#include "kit/GameManager.h"

using PelkoLabs::Tobok::Controllers::GameManager;

void ClubSession::Awake() {
  GameManager& manager = GameManager::Instance();
  manager.OnGameInitialized.Add(this, &ClubSession::OnGameInitialized);
  manager.InitializeGame();
}

void ClubSession::OnGameInitialized() {
  GameManager::Instance().OnGameInitialized.Remove(this, &ClubSession::OnGameInitialized);
  initialized_ = true;
}
