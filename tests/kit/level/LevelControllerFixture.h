#pragma once
// A small gameplay scene for the level controller: three player characters with their control
// groups, three one-objective levels, a survival level, three sandbox tasks, every panel of
// GamePlayUI and two game-over reasons. A test adjusts the authored data in `configure` (it runs
// inside the scene build, before the controller wakes) and loads the scene as "GamePlay". The
// sound controller is a recording stand-in behind the kit's sound seam.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/ScreenServices.h"
#include "kit/level/TBK_GameController.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace level_test {

using namespace PelkoLabs::Tobok::Controllers;
using PelkoLabs::Tobok::Generic::CurrencyTypes;
using PelkoLabs::Tobok::Generic::GameMode;
using PelkoLabs::Tobok::Generic::GameState;
using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Generic::Scenes;
using PelkoLabs::Tobok::Generic::SoundType;

// Records what the kit asks of the sound controller, in order.
struct RecordingSound : KitSoundPlayer {
  std::vector<std::string> calls;
  void PlayMusicLoop(SoundType t) override { calls.push_back("music:" + ToString(t)); }
  void PauseMusicLoop() override { calls.push_back("pause-music"); }
  void ResumMusicLoop() override { calls.push_back("resume-music"); }
  void StopMusicLoop() override { calls.push_back("stop-music"); }
  void PlaySingleSFX(SoundType t) override { calls.push_back("sfx:" + ToString(t)); }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// What the game manager sees of a live sound controller.
struct SoundControllerStandIn : engine::Component {};

class LevelControllerTest : public gc_test::WorldTest {
 protected:
  static constexpr float kPause = 0.25f;  // distinct from both the default and the shipped pause value

  void SetUp() override;
  void TearDown() override;

  // Loads "GamePlay" (built by Build) and runs the frame that performs the load and the next, so
  // that the controller has initialised and had its first frame.
  void LoadLevelScene();
  // Builds the scene; `configure` runs before the controller wakes.
  void Build();

  TBK_GameController& gc() { return *controller; }
  GameManager& gm() { return GameManager::Instance(); }
  // Seconds of game time at the default time scale.
  void Play(double seconds) { world.RunFor(seconds); }

  static ObjectivesInfo Objective(const std::string& instruction, engine::Transform* parent);
  static engine::Transform* Point(const std::string& name, engine::Vector3 position, engine::Transform* parent);
  engine::GameObject* Panel(const std::string& name);
  engine::Text* Label(const std::string& name);

  std::function<void(TBK_GameController&)> configure;
  engine::Ref<TBK_GameController> controller;
  RecordingSound sound;
  engine::LogCapture log;
  gc_test_support::TempDataDir dataDir;
  engine::Transform* uiRoot = nullptr;
};

}  // namespace level_test
