/*
 * Sets its own object active or inactive at start from the GameManager's current game mode; a
 * later mode change is not followed.
 */
#include "content/level/SandboxControls.h"

#include "engine/core/GameObject.h"
#include "kit/GameManager.h"

namespace content::level {

void SandboxControls::Start() {
  using PelkoLabs::Tobok::Controllers::GameManager;
  gameObject().SetActive(GameManager::Instance().CurrentGameMode == PelkoLabs::Tobok::Generic::GameMode::SandboxMode);
}

}  // namespace content::level
