// Level selection: which levels are open by progress and PlayableLevels, the starting level, the
// highlight, the info text, and the next/back buttons of which only the first press acts.
#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"
#include "kit/FadeSystem.h"
#include "screens/TBK_LevelSelection.h"
#include "tests/screens/MenuFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Controllers::FadeSystem;
using PelkoLabs::Tobok::Controllers::TBK_LevelSelection;
using PelkoLabs::Tobok::Generic::GameMode;
using PelkoLabs::Tobok::Generic::Scenes;
using PelkoLabs::Tobok::Settings::TBKSettings;

namespace gc_screens_test {
namespace {

class LevelSelectionTest : public MenuTest {
 protected:
  TBK_LevelSelection& Screen() { return *FindObjectOfType<TBK_LevelSelection>(); }
  // Which level buttons can be pressed, and which show their number, as "1100..." strings.
  std::string Interactable() {
    std::string s;
    for (auto& b : Screen().LevelButtons) s += b->interactable() ? '1' : '0';
    return s;
  }
  std::string Numbered() {
    std::string s;
    for (auto& b : Screen().LevelButtons) {
      auto* label = b->gameObject().GetComponentInChildren<Text>(true);
      s += label && label->enabled() && label->text == b->gameObject().name() ? '1' : '0';
    }
    return s;
  }
  // Twelve level buttons instead of the authored ten, to see the ones beyond PlayableLevels.
  void AddButtons(int total) {
    auto& panel = Screen().LevelsPanel->transform();
    for (int i = static_cast<int>(Screen().LevelButtons.size()); i < total; ++i) {
      GameObject* extra = engine::Instantiate(Prefab{"Level", [](GameObject& root) {
                                                       root.AddComponent<Button>();
                                                       GameObject::CreateWith<RectTransform>("Text", &root.transform())
                                                           ->AddComponent<Text>();
                                                     },
                                                     [](std::string n, Transform* p) {
                                                       return GameObject::CreateWith<RectTransform>(n, p);
                                                     }},
                                              &panel);
      (void)extra;
    }
    Screen().InitializeLevels();
  }
};

TEST_F(LevelSelectionTest, ProgressAndPlayableLevelsDecideWhichLevelsOpen) {
  struct Case {
    const char* what;
    bool lock;
    int saved;
    int playable;
    int startLevel;
    std::string open;
  };
  for (const Case& c : {Case{"fresh save", true, 1, 10, 1, "100000000000"},
                        Case{"day 4 reached", true, 4, 10, 4, "111100000000"},
                        Case{"beyond the playable levels", true, 15, 10, 10, "111111111100"},
                        Case{"locking off", false, 1, 10, 1, "111111111100"},
                        Case{"locking off, fewer playable", false, 9, 3, 1, "111000000000"}}) {
    TBKSettings::Instance().LockLevels = c.lock;
    TBKSettings::Instance().PlayableLevels = c.playable;
    SaveData::Instance->Level = c.saved;
    Open("LevelSelection");
    AddButtons(12);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.startLevel) << c.what;
    // The selected button keeps its interactable state from the wiring: open ones are interactable.
    EXPECT_EQ(Interactable(), c.open) << c.what;
    EXPECT_EQ(Numbered(), c.open) << c.what << ": locked buttons show no number";
    auto* selected = Screen().LevelButtons[c.startLevel - 1].get();
    EXPECT_EQ(Screen().HighlightState->transform().parent(), &selected->transform()) << c.what;
    EXPECT_TRUE(Screen().HighlightState->activeSelf()) << c.what;
  }
}

TEST_F(LevelSelectionTest, PressingAnOpenLevelSelectsItAndFramesIt) {
  SaveData::Instance->Level = 3;
  Open("LevelSelection");
  ASSERT_TRUE(player.Press("2"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  auto& frame = static_cast<RectTransform&>(Screen().HighlightState->transform());
  EXPECT_EQ(frame.parent()->gameObject().name(), "2");
  const float o = Screen().HighlightOffset;
  EXPECT_EQ(frame.offsetMin(), Vector2(-o, -o));
  EXPECT_EQ(frame.offsetMax(), Vector2(o, o));
  EXPECT_EQ(TextOf("InfoText"), Screen().LevelInfo[1]);
  // A locked level cannot be pressed into selection.
  ASSERT_TRUE(player.Press("5"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
}

TEST_F(LevelSelectionTest, InfoTextsShortOfTheLevelsWarnAndLeaveTheTextAlone) {
  TBKSettings::Instance().EnableLogs = true;
  Open("LevelSelection");
  TBK_LevelSelection& s = Screen();
  s.InfoText->text = "before";
  s.LevelInfo.resize(4);  // fewer than the ten playable levels
  LogCapture log;
  s.SelectLevel(1);
  EXPECT_EQ(s.InfoText->text, "before");
  EXPECT_TRUE(log.Contains(TBK_LevelSelection::kLevelInfoWarning));

  // Enough texts, but a level beyond them (more buttons than texts): the text stays as it was.
  s.LevelInfo.resize(10, "a day");
  s.LevelInfo[0] = "day one";
  s.SelectLevel(1);
  EXPECT_EQ(s.InfoText->text, "day one");
  s.SelectLevel(12);
  EXPECT_EQ(s.InfoText->text, "day one");
}

TEST_F(LevelSelectionTest, NextAndBackStartOneSceneChange) {
  struct Case {
    const char* first;
    bool loadingScreen;
    std::string fadeTarget;
    Scenes nextToLoad;
    Scenes sessionStart;
  };
  for (const Case& c : {Case{"NextButton", true, "LoadingScreen", Scenes::PlayerSelection, Scenes::LevelSelection},
                        Case{"NextButton", false, "PlayerSelection", Scenes::SplashScreen, Scenes::LevelSelection},
                        Case{"BackButton", false, "MainMenu", Scenes::SplashScreen, Scenes::GamePlay}}) {
    GameManager::Instance().NextSceneToLoad = Scenes::SplashScreen;
    GameManager::Instance().SessionStartScene = Scenes::GamePlay;
    Open("LevelSelection");
    Screen().EnableLoadingScreen = c.loadingScreen;
    ASSERT_TRUE(player.Press(c.first));
    ASSERT_TRUE(player.Press("NextButton"));
    ASSERT_TRUE(player.Press("BackButton"));
    EXPECT_EQ(FadeSystem::Instance->SceneName.value_or(""), c.fadeTarget) << c.first;
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad, c.nextToLoad) << c.first;
    EXPECT_EQ(GameManager::Instance().SessionStartScene, c.sessionStart) << c.first;
    EXPECT_TRUE(ReachScene(c.fadeTarget)) << c.first;
  }
}

}  // namespace
}  // namespace gc_screens_test
