#pragma once
// The real "GamePlay" scene on a fresh data folder: loaded the way the game loads it, so that the save
// record comes from the file.
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/club/ClubConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/ui/EventSystem.h"
#include "kit/GameManager.h"
#include "kit/GameTutorial.h"
#include "tests/club/ClubTestWorld.h"
#include "tests/support/PlayerInputDriver.h"
#include "tests/support/ads/QuietAdServices.h"

namespace gc_test {

// The club's tests play the club, not the day's tutorial: right after the scene is built, the
// tutorial goes and its objective counts as done, as if the player had read it through.
inline void SkipDayTutorial() {
  auto* tutorial = engine::FindObjectOfType<PelkoLabs::Tobok::Controllers::GameTutorial>(true);
  if (!tutorial) return;
  engine::DestroyImmediate(&tutorial->gameObject());
  PelkoLabs::Tobok::Controllers::GameManager::Instance().ObjectiveComplete();
}

class GamePlaySceneTest : public ClubTestWorld {
 protected:
  GamePlaySceneTest() { content::RegisterAll(); }

  // Starts the scene as a new run of the game: the session and the record in memory are dropped, so
  // the record is read back from the save file.
  void StartScene() {
    NewSession();
    engine::SceneManager::LoadScene("GamePlay");
    world.Step();  // the load happens at the end of this frame
    SkipDayTutorial();
    world.Step();  // first frame of the scene
    // The day's briefing pauses the game until the player starts the day.
    if (engine::GameObject* brief = engine::GameObject::Find("LevelBrief"); brief && brief->activeInHierarchy())
      player.Press("BriefStartButton");
  }

  // Writes the record as the game would, before the scene starts.
  void SaveBeforeStart() { PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress(); }

  nlohmann::ordered_json SaveFile() const {
    const auto text = engine::Storage::ReadAllText(dataDir / "SavedGame.json");
    return text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
  }

  content::ClubConfig config = content::ClubConfig::Load();
  gc_test_support::PlayerInputDriver player{world};
  // These tests are about the club: no ad and no consent dialogue covers its screen.
  gc_test_support::QuietAdServices quietAds;
};

}  // namespace gc_test
