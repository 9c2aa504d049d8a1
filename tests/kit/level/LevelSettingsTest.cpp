// The settings panel opened from a level: it pauses the game and the music, and its closing
// resumes them; without a panel the game goes on.
#include "tests/kit/level/LevelControllerFixture.h"

namespace level_test {
namespace {

// Drives the controller's OpenSettings against a fake panel that counts its showings and lets a
// test raise the closing event itself. The fake goes to ScreenServices before the level scene
// loads; its Close sets the time scale back first and only then invokes the callbacks. The last
// case takes the sound controller away instead and plays a timed level through to its loss.
struct FakeSettingsPanel : KitSettingsPanel {
  bool present = true;
  int shown = 0;
  engine::Event<> closed;
  bool IsPresent() const override { return present; }
  void ShowPanel() override { ++shown; }
  engine::Event<>& OnGameSettingsClosed() override { return closed; }
  // What the panel does when it closes: default time scale, then its callbacks.
  void Close() {
    engine::Time::SetTimeScale(1.0f);
    closed.Invoke();
  }
};

TEST_F(LevelControllerTest, SettingsPauseTheGameUntilThePanelCloses) {
  FakeSettingsPanel panel;
  ScreenServices::SetSettings(&panel);
  LoadLevelScene();
  gc().OpenSettings();
  gc().OpenSettings();
  EXPECT_EQ(panel.shown, 2);
  // Two openings show the panel twice over a single subscription, so the one Close below resumes
  // the music once although it was paused twice.
  EXPECT_EQ(panel.closed.Count(), 1) << "subscribed once";
  EXPECT_EQ(gm().CurrentGameState, GameState::GamePaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPause);
  EXPECT_EQ(sound.Count("pause-music"), 2);
  panel.Close();
  EXPECT_EQ(gm().CurrentGameState, GameState::GameResumed);
  EXPECT_EQ(sound.Count("resume-music"), 1);

  // The panel outlives the controller here, so a handler left in its event would point at a
  // destroyed object.
  engine::DestroyImmediate(&gc().gameObject());
  EXPECT_TRUE(panel.closed.empty()) << "a destroyed controller leaves no callback behind";
}

TEST_F(LevelControllerTest, WithoutASettingsPanelTheGameGoesOn) {
  FakeSettingsPanel panel;
  panel.present = false;
  for (KitSettingsPanel* service : {static_cast<KitSettingsPanel*>(nullptr), static_cast<KitSettingsPanel*>(&panel)}) {
    ScreenServices::SetSettings(service);
    LoadLevelScene();
    // Cleared on each pass, so the warning from the null service cannot satisfy the check for the
    // absent panel.
    log.Clear();
    gc().OpenSettings();
    EXPECT_TRUE(log.Contains("Tobok: TBK_GameSettings is not present in the scene or it is disabled: OpenSettings()"));
    EXPECT_EQ(gm().CurrentGameState, GameState::None);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(panel.shown, 0);
  }
}

TEST_F(LevelControllerTest, WithoutASoundControllerEverySoundIsSkipped) {
  GameManager::Instance().RegisterSFXController(nullptr);
  configure = [](TBK_GameController& g) {
    g.Modes.Levels[0].EnableTimer = true;
    g.Modes.Levels[0].Seconds = 3;
  };
  LoadLevelScene();
  gc().PauseGame();
  gc().ResumeGame();
  Play(4.0);
  EXPECT_EQ(gm().CurrentGameState, GameState::GameLoose);
  EXPECT_TRUE(sound.calls.empty());
}

}  // namespace
}  // namespace level_test
