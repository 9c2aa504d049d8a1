/*
 * Shows which day will be played and starts it on a button press. The label and StartGame both
 * take the level from HighestPlayableLevel, so they follow the same rule.
 */
#include "content/scenes/PlaceholderScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "kit/FadeSystem.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/settings/TBKSettings.h"
#include "screens/TBK_SFXController.h"

namespace content {

using namespace PelkoLabs::Tobok;

// Without save data the answer is level 1. The upper bound is raised to at least 1 because
// std::clamp needs its low bound not to exceed the high one: 7 unlocked with 5 playable gives 5,
// and 0 playable gives 1.
int PlaceholderScreen::HighestPlayableLevel() {
  const int unlocked = Generic::SaveData::Instance ? Generic::SaveData::Instance->Level : 1;
  return std::clamp(unlocked, 1, std::max(1, Settings::TBKSettings::GetPlayableLevels()));
}

void PlaceholderScreen::InitializeScreen() {
  if (levelLabel) levelLabel->text = "Day " + std::to_string(HighestPlayableLevel());
  if (Controllers::GameManager::Instance().IsSFXControllerAvailable())
    if (auto* sound = Controllers::TBK_SFXController::Instance.get())
      sound->PlayMusicLoop(Generic::SoundType::MenusMusic);
}

void PlaceholderScreen::StartGame(Generic::GameMode mode, int player) {
  if (StartLoadNextScene) return;
  StartLoadNextScene = true;
  auto& gm = Controllers::GameManager::Instance();
  // The whole session is written to the game manager before any load is requested, so it is
  // complete by the time the next scene starts.
  gm.SessionStartScene = scene;
  gm.CurrentGameMode = mode;
  gm.CurrentLevel = HighestPlayableLevel();
  gm.CurrentPlayer = player;
  gm.NextSceneToLoad = Generic::Scenes::GamePlay;
  const std::string loading = Generic::ToString(Generic::Scenes::LoadingScreen);
  // With no fade system present, the loading screen is loaded directly, without a fade.
  if (auto* fades = Controllers::FadeSystem::Instance.get())
    fades->LoadScene(loading);
  else
    engine::SceneManager::LoadScene(loading);
}

}  // namespace content
