#pragma once
// The menu scenes as the player meets them: the authored scene loaded, pressed through the event
// system, read from its widgets; links and the clipboard recorded instead of leaving the game.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/TBK_SaveSystem.h"
#include "screens/AlertDialog.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/PlayerInputDriver.h"

namespace gc_screens_test {

using PelkoLabs::Tobok::Controllers::AlertDialog;

class MenuTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    auto& platform = world.GetSystem<engine::PlatformServices>();
    auto opener = std::make_unique<engine::RecordingLinkOpener>();
    links = opener.get();
    platform.SetLinkOpener(std::move(opener));
    auto copy = std::make_unique<engine::RecordingClipboard>();
    clipboard = copy.get();
    platform.SetClipboard(std::move(copy));
  }

  // Loads the scene and runs its first frame.
  void Open(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    world.Step();
    world.Step();
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
  // Lets the fade run until `scene` is the active one (false after a few seconds).
  bool ReachScene(const std::string& scene) {
    return world.RunUntil([&] { return ActiveScene() == scene; }, 10.0);
  }

  static bool Shown(const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj && obj->activeInHierarchy();
  }
  static std::string TextOf(const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  static engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<engine::Button>() : nullptr;
  }
  static nlohmann::json SavedFile() {
    std::ifstream in(PelkoLabs::Tobok::Generic::TBK_SaveSystem::GetSavePath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }

  engine::RecordingLinkOpener* links = nullptr;
  engine::RecordingClipboard* clipboard = nullptr;
  gc_test_support::PlayerInputDriver player{world};
};

}  // namespace gc_screens_test
