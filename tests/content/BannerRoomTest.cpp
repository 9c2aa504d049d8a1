// The banner's strip, on the top or the bottom edge as the settings place it, stays free of the HUD's
// and the main menu's buttons and labels at every window size the layout check looks at, also of
// those the game offers only now and then (every HUD action is switched on here, as if all were
// offered at once). The position changes after the screen was built, as a server reply may.
#include <memory>
#include <string>
#include <vector>

#include "content/BannerRoom.h"
#include "engine/rendering/Screen.h"
#include "mediation/VTSettings.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedMediationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/club/GamePlaySceneTest.h"

namespace gc_test {
namespace {

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1440}};

struct Position {
  int setting;  // the settings' banner position
  bool top;
};
// 0 is what a server reply without a row for this store leaves behind.
constexpr Position kPositions[] = {{2, false}, {1, true}, {0, true}};

bool Under(const engine::Transform* t, const std::vector<std::string>& names) {
  for (; t; t = t->parent())
    for (const std::string& n : names)
      if (t->gameObject().name() == n) return true;
  return false;
}

// The buttons and labels under `root` (outside the panels named) that reach into the banner's strip.
std::vector<std::string> InTheBannersWay(engine::GameObject& root, const std::vector<std::string>& panels,
                                         bool top) {
  engine::Canvas* canvas = root.GetComponent<engine::Canvas>();
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = content::kBannerRoomHeight * s;
  const float y = top ? static_cast<float>(engine::Screen::height()) - h : 0.0f;
  const engine::Rect strip{w / 2 - content::kBannerRoomWidth * s / 2, y, content::kBannerRoomWidth * s, h};
  engine::Canvas::ForceUpdateCanvases();
  std::vector<std::string> faults;
  auto check = [&](engine::Component* c) {
    if (!Under(&c->transform(), {root.name()}) || Under(&c->transform(), panels)) return;
    auto* rect = c->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect r = rect->screenRect();
    // A pixel of rounding forgiven, as the layout check does.
    const engine::Rect inner{r.x + 1, r.y + 1, r.width - 2, r.height - 2};
    if (inner.width > 0 && inner.height > 0 && inner.Overlaps(strip)) faults.push_back(c->gameObject().name());
  };
  for (auto* b : engine::FindObjectsOfType<engine::Button>(true)) check(b);
  for (auto* t : engine::FindObjectsOfType<engine::Text>(true)) check(t);
  return faults;
}

// Every widget under `root` made active, as if every feature offered its button at once.
void ShowAll(engine::GameObject& root) {
  for (auto* b : engine::FindObjectsOfType<engine::Button>(true))
    if (Under(&b->transform(), {root.name()}))
      for (engine::Transform* t = &b->transform(); t && t != &root.transform(); t = t->parent())
        t->gameObject().SetActive(true);
}

class BannerRoomTest : public GamePlaySceneTest {
 protected:
  void TearDown() override {
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    PelkoLabs::Vantor::VTSettings::UnloadInstance();
  }

  // Each banner position, then each window size, a frame later (the widgets follow the banner then).
  template <class Check>
  void ForEachPositionAndSize(Check check) {
    for (const Position& position : kPositions) {
      PelkoLabs::Vantor::VTSettings::Instance().BannerPosition = position.setting;
      ASSERT_EQ(content::BannerAtTop(), position.top);
      for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(position.top ? "top " : "bottom ") + std::to_string(size.width) + "x" +
                     std::to_string(size.height));
        engine::Screen::SetResolution(size.width, size.height);
        world.Step();
        check(position.top);
      }
    }
  }
};

// The simulated mediation service draws its strip on the edge the game keeps free, whatever the setting
// holds.
TEST_F(BannerRoomTest, TheMediationServicesStripLiesOnTheEdgeTheGameKeepsFree) {
  StartScene();
  for (const Position& position : kPositions) {
    SCOPED_TRACE("setting " + std::to_string(position.setting));
    PelkoLabs::Vantor::VTSettings::Instance().BannerPosition = position.setting;
    services::SimulatedAdSettings settings;
    settings.fillRate = 1, settings.failureRate = 0, settings.minLatency = settings.maxLatency = 0;
    auto network = std::make_shared<services::SimulatedAdNetwork>(settings);
    services::SimulatedMediationService mediation(network);
    mediation.Init("key");
    for (int i = 0; i < 3; ++i) world.Step();
    mediation.LoadBanner(services::MediationBannerSize::BANNER, PelkoLabs::Vantor::VTSettings::GetBannerPosition());
    for (int i = 0; i < 3; ++i) world.Step();
    mediation.DisplayBanner();
    world.Step();
    engine::GameObject* strip =
        engine::GameObject::Find(std::string("AdBanner (") + services::SimulatedMediationService::kNetworkName + ")");
    ASSERT_NE(strip, nullptr);
    const auto* rect = strip->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin().y == 1.0f, content::BannerAtTop());
    network->Shutdown();
  }
}

TEST_F(BannerRoomTest, NoHudActionReachesIntoTheBannersStrip) {
  StartScene();
  engine::GameObject* hud = engine::GameObject::Find("HUD");
  ASSERT_NE(hud, nullptr);
  ShowAll(*hud);
  // The centred dialogs of the HUD stand clear of the edge by themselves and cover the game anyway.
  const std::vector<std::string> dialogs = {"ObjectSelectionPanel", "MaintenanceSelectPanel", "ClubNameInputPanel",
                                            "NotEnoughMoneyPanel"};
  // The level's own widgets (its clock, objective line, sandbox buttons, pause and settings) beside them.
  engine::GameObject* level = engine::GameObject::Find("GamePlayUI");
  ASSERT_NE(level, nullptr);
  ShowAll(*level);
  const std::vector<std::string> modals = {"PauseScreen", "LevelBrief", "LevelComplete", "GameComplete",
                                           "LevelFailed"};
  ForEachPositionAndSize([&](bool top) {
    EXPECT_EQ(InTheBannersWay(*hud, dialogs, top), std::vector<std::string>{});
    EXPECT_EQ(InTheBannersWay(*level, modals, top), std::vector<std::string>{});
  });
}

TEST_F(BannerRoomTest, NoMainMenuButtonReachesIntoTheBannersStrip) {
  NewSession();
  engine::SceneManager::LoadScene("MainMenu");
  world.Step();
  world.Step();
  engine::GameObject* menu = engine::GameObject::Find("MainMenuCanvas");
  ASSERT_NE(menu, nullptr);
  ShowAll(*menu);
  ForEachPositionAndSize(
      [&](bool top) { EXPECT_EQ(InTheBannersWay(*menu, {"ExitScreen"}, top), std::vector<std::string>{}); });
}

}  // namespace
}  // namespace gc_test
