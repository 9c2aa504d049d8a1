// The main menu: which buttons it offers by the settings, the mode buttons and where they lead, the
// coin display, the exit confirmation, the reset, sharing, the links, the store and the ads.
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "kit/FadeSystem.h"
#include "mediation/Vantor.h"
#include "screens/ScreenLinks.h"
#include "screens/TBK_MainMenu.h"
#include "screens/TBK_StoreManager.h"
#include "tests/screens/MenuFixture.h"

using namespace engine;
using PelkoLabs::Shared::Platforms;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Controllers::TBK_MainMenu;
using PelkoLabs::Tobok::Controllers::TBK_StoreManager;
using PelkoLabs::Tobok::Generic::GameMode;
using PelkoLabs::Tobok::Generic::Scenes;
using PelkoLabs::Tobok::Settings::Stage;
using PelkoLabs::Tobok::Settings::TBKSettings;

namespace gc_screens_test {
namespace {

// Drives the loaded main menu scene through its buttons and reads the outcome from widgets, the
// save record, the game manager, the fade target and the recorded links and clipboard. Settings
// and coins are changed before Open, because the menu takes them up while it loads; Open then runs
// two frames so the widgets are in place. Buttons are pressed by object name or label, and a press
// that finds no target stops the test at its ASSERT. Settings left over from one table row would
// colour the next, so a loop that edits them starts from a fresh instance.
class MainMenuTest : public MenuTest {
 protected:
  // Looks the menu up anew on every call, because Open replaces the scene and its objects. It
  // dereferences the result unchecked, so it needs a loaded main menu, and the reference must not
  // be kept across another Open.
  TBK_MainMenu& Menu() { return *FindObjectOfType<TBK_MainMenu>(); }
};

// A row lists just the buttons its settings take away; every other name in the full list must be
// visible. One row therefore fails both when a button stays that should go and when an unrelated
// one disappears.
TEST_F(MainMenuTest, SettingsDecideWhichButtonsAreOffered) {
  struct Case {
    const char* what;
    std::function<void(TBKSettings&)> edit;
    std::vector<std::string> hidden;
  };
  // Shown is false for a name that is not found as well as for an inactive object, so a renamed
  // button would pass as hidden. The first row hides nothing and so proves that all ten names
  // exist in the scene.
  const std::vector<std::string> all{"LevelsButton", "SurvivalButton", "SandboxButton", "ShareButton",
                                     "RateUsButton", "MoreGamesButton", "ResetButton",   "FacebookButton",
                                     "YoutubeButton", "InstagramButton"};
  const std::vector<Case> cases{
      {"shipped settings (testing stage)", [](TBKSettings&) {}, {}},
      {"UDP build", [](TBKSettings& s) { s.Platform = Platforms::UDP; },
       {"ShareButton", "RateUsButton", "FacebookButton", "YoutubeButton", "InstagramButton"}},
      {"production build", [](TBKSettings& s) { s.ProjectStage = Stage::PRODUCTION; }, {"ResetButton"}},
      {"ads off", [](TBKSettings& s) { s.EnableAdvertisements = false; }, {"MoreGamesButton"}},
      {"links not fetched", [](TBKSettings& s) { s.SocialMedia_Google.Facebook = TBKSettings::kNotFetched;
                                                 // Instagram's link is left alone, so its button must
                                                 // stay: one missing link does not take the other
                                                 // social buttons with it.
                                                 s.SocialMedia_Google.Youtube = ""; },
       {"FacebookButton", "YoutubeButton"}},
  };
  for (const Case& c : cases) {
    // Dropping the instance gives each row the shipped settings again. Without it the UDP edit of
    // the second row would still hide the share button in the production row.
    TBKSettings::UnloadInstance();
    // The edit has to come before Open, since the menu decides on its buttons while the scene
    // starts.
    c.edit(TBKSettings::Instance());
    Open("MainMenu");
    for (const std::string& name : all) {
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
      EXPECT_EQ(Shown(name), !hidden) << c.what << ": " << name;
    }
    EXPECT_FALSE(Shown("ExitScreen")) << c.what;
  }
}

// The number is padded, not cut: 5 becomes 05, while 25000 keeps its five digits. The balance is
// set before Open because the text is filled when the menu loads.
TEST_F(MainMenuTest, CoinsShowWithAtLeastTwoDigits) {
  for (auto [coins, shown] : std::vector<std::pair<int, std::string>>{{0, "00"}, {5, "05"}, {25000, "25000"}}) {
    SaveData::Instance->Coins = coins;
    Open("MainMenu");
    EXPECT_EQ(TextOf("CoinsText"), shown);
  }
}

// The first press sets the mode, records the main menu as the session's start scene and raises
// StartLoadNextScene. The second press arrives before the scene has changed, so the mode check
// afterwards shows which press won.
TEST_F(MainMenuTest, EachModeLeadsToItsSceneAndOnlyTheFirstPressActs) {
  struct Case {
    const char* button;
    GameMode mode;
    const char* scene;
  };
  for (const Case& c : {Case{"LevelsButton", GameMode::LevelMode, "LevelSelection"},
                        Case{"SurvivalButton", GameMode::SurvivalMode, "PlayerSelection"},
                        Case{"SandboxButton", GameMode::SandboxMode, "PlayerSelection"}}) {
    // Starts from a mode other than the expected one, so the check below cannot pass on a leftover
    // value. The sandbox row starts in level mode, the other two in sandbox mode.
    GameManager::Instance().CurrentGameMode = GameMode::SandboxMode == c.mode ? GameMode::LevelMode : GameMode::SandboxMode;
    Open("MainMenu");
    ASSERT_TRUE(player.Press(c.button)) << c.button;
    // A second mode pressed at once is ignored.
    player.Press(c.mode == GameMode::LevelMode ? "SandboxButton" : "LevelsButton");
    EXPECT_TRUE(Menu().StartLoadNextScene);
    EXPECT_EQ(GameManager::Instance().CurrentGameMode, c.mode) << c.button;
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::MainMenu);
    // The scene changes after a fade, not on the press itself, so the world has to run. ReachScene
    // returns as soon as the scene is active and gives up after ten seconds.
    EXPECT_TRUE(ReachScene(c.scene)) << c.button << " reached " << ActiveScene();
  }
}

// With the loading screen on, the fade goes to LoadingScreen and the real target waits in
// NextSceneToLoad. With it off, the fade goes straight to the target and NextSceneToLoad is not
// written.
TEST_F(MainMenuTest, WithTheLoadingScreenTheModeSceneIsHandedToIt) {
  for (bool loading : {true, false}) {
    Open("MainMenu");
    Menu().EnableLoadingScreen = loading;
    Menu().SandboxModeScene = Scenes::GamePlay;
    // A marker value that neither path would choose: if it is still there after the call, the
    // direct path left the field alone.
    GameManager::Instance().NextSceneToLoad = Scenes::SplashScreen;
    Menu().PlaySandboxMode();
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad, loading ? Scenes::GamePlay : Scenes::SplashScreen);
    // The target is read from the fade right after the call, so the test need not wait for the
    // scene to change.
    EXPECT_EQ(PelkoLabs::Tobok::Controllers::FadeSystem::Instance->SceneName.value_or(""),
              loading ? "LoadingScreen" : "GamePlay");
  }
}

TEST_F(MainMenuTest, ExitAsksFirstAndQuitsOnlyWhenConfirmed) {
  Open("MainMenu");
  ASSERT_TRUE(player.Press("ExitButton"));
  EXPECT_TRUE(Shown("ExitScreen"));
  ASSERT_TRUE(player.Press("ExitNoButton"));
  EXPECT_FALSE(Shown("ExitScreen"));
  // Checked between the two rounds, so a quit requested by opening or declining the dialog would
  // not be mistaken for the confirmed one.
  EXPECT_FALSE(world.quitRequested());
  ASSERT_TRUE(player.Press("ExitButton"));
  ASSERT_TRUE(player.Press("ExitYesButton"));
  // Quitting is a request recorded on the world, which lets the test read it and the exit code
  // afterwards.
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(world.exitCode(), 0);
}

TEST_F(MainMenuTest, ResetWritesTheDefaultsButTheMenuKeepsItsBalanceUntilReentered) {
  SaveData::Instance->Coins = 1234;
  SaveData::Instance->Level = 6;
  // Puts the changed progress on disk first, so the file checks below prove that the reset
  // overwrote it.
  PelkoLabs::Tobok::Generic::TBK_SaveSystem::SaveProgress();
  // Set before Open, when the setting reaches the log switch; the success message expected below
  // depends on it.
  TBKSettings::Instance().EnableLogs = true;
  Open("MainMenu");
  LogCapture log;
  ASSERT_TRUE(player.Press("ResetButton"));
  EXPECT_EQ(SavedFile()["Coins"], 25000);
  EXPECT_EQ(SavedFile()["Level"], 1);
  EXPECT_EQ(SaveData::Instance->Coins, 25000);
  EXPECT_TRUE(log.Contains("Game save file successfully created at: "));
  // The reset has already put 25000 in the record, but the label is not refreshed, so it still
  // shows the 1234 read when the menu opened.
  EXPECT_EQ(TextOf("CoinsText"), "1234");
  Open("MainMenu");
  EXPECT_EQ(TextOf("CoinsText"), "25000");
}

TEST_F(MainMenuTest, ShareCopiesTheTextAndLinkAndThanksThePlayer) {
  Open("MainMenu");
  ASSERT_TRUE(player.Press("ShareButton"));
  EXPECT_EQ(clipboard->GetText(), "Gaming Club\n Get this game now , It is awesome !\n" +
                                     TBKSettings::GetRateUsURL().value());
  EXPECT_EQ(AlertDialog::OpenTitle(), "Share Successfull");
  EXPECT_EQ(AlertDialog::OpenMessage(), "Thank you for sharing our game.");
  // Closes the first dialog, so the IsOpen check after the refused copy can only see a new one.
  ASSERT_TRUE(player.PressLabelled("Ok"));

  // A clipboard that refuses the text: nothing was shared, so no thanks.
  clipboard->accept = false;
  ASSERT_TRUE(player.Press("ShareButton"));
  EXPECT_FALSE(AlertDialog::IsOpen());
}

TEST_F(MainMenuTest, LinkButtonsOpenTheirStoreOrSocialLinks) {
  Open("MainMenu");
  struct Case {
    const char* button;
    std::string link;
  };
  for (const Case& c : {Case{"FacebookButton", TBKSettings::GetFacebookURL().value()},
                        Case{"YoutubeButton", TBKSettings::GetYoutubeURL().value()},
                        Case{"InstagramButton", TBKSettings::GetInstagramURL().value()},
                        Case{"MoreGamesButton", TBKSettings::GetMoreGamesURL().value()},
                        Case{"RateUsButton", TBKSettings::GetRateUsURL().value()}}) {
        // Comparing with the count before the press shows that one press opens exactly one link.
        // The ASSERT on the new size also guarantees that back() has an element to read.
        const std::size_t before = links->opened().size();
    ASSERT_TRUE(player.Press(c.button)) << c.button;
    ASSERT_EQ(links->opened().size(), before + 1) << c.button;
    EXPECT_EQ(links->opened().back(), c.link) << c.button;
  }
}

// Calls the link helper directly, without a menu scene. An accepted address returns true and
// reaches the opener once; a refused one returns false, opens nothing and logs a warning.
TEST_F(MainMenuTest, OnlyHttpAndStoreLinksAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  };
  for (const Case& c : {Case{"https://www.youtube.com/@kestrovagames", true}, Case{"http://example.org/a", true},
                        Case{"market://details?id=com.kestrova.gamingclub", true},
                        Case{"itms-apps://apps.apple.com/app/id1", true}, Case{"Not Fetched", false},
                        Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                        Case{"", false}}) {
        // A new capture for each row, so a warning from an earlier row cannot count for this one.
        LogCapture log;
    const std::size_t before = links->opened().size();
    // The second argument is the label that turns up in the warning, here giving "the test link".
    EXPECT_EQ(PelkoLabs::Tobok::Controllers::ScreenLinks::Open(c.url, "test"), c.opened) << c.url;
    EXPECT_EQ(links->opened().size(), before + (c.opened ? 1 : 0)) << c.url;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Not opening the test link"), !c.opened) << c.url;
  }
}

TEST_F(MainMenuTest, TheStoreOpensFromTheMenuAndIsMissedAloudWhenAbsent) {
  Open("MainMenu");
  ASSERT_TRUE(player.Press("StoreButton"));
  EXPECT_TRUE(Shown("StorePanel"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the menu's store does not stop time";
  ASSERT_TRUE(player.Press("CloseStoreButton"));

  // Switched on after Open, because loading the scene copies the setting over this switch.
  SharedUtils::EnableLogs = true;
  // Disabling the component is enough to make the store count as absent. The button itself still
  // takes the press, and the menu answers with the logged message.
  TBK_StoreManager::Instance()->SetEnabled(false);
  LogCapture log;
  ASSERT_TRUE(player.Press("StoreButton"));
  EXPECT_TRUE(log.Contains("Tobok: " + std::string(TBK_MainMenu::kNoStoreMessage)));
  EXPECT_FALSE(Shown("StorePanel"));
}

TEST_F(MainMenuTest, AStorePurchaseOverTheMenuShowsInItsBalance) {
  SaveData::Instance->Coins = 25000;
  Open("MainMenu");
  ASSERT_TRUE(player.Press("StoreButton"));
  ASSERT_TRUE(player.PressLabelled("Gem Chest"));
  ASSERT_TRUE(player.PressLabelled("Purchase"));
  ASSERT_TRUE(player.PressLabelled("Ok"));
  ASSERT_TRUE(player.Press("CloseStoreButton"));
  // Proves that the balance really moved, so the next check cannot pass on the text from before
  // the purchase.
  EXPECT_LT(SaveData::Instance->Coins, 25000) << "the chest is paid in coins";
  // to_string does not pad, so this comparison holds while at least two digits remain. A price
  // that left 5 coins would show 05 in the menu and fail here.
  EXPECT_EQ(TextOf("CoinsText"), std::to_string(SaveData::Instance->Coins));
}

TEST_F(MainMenuTest, TheMenuAsksTheAdsFacadeForItsPlacementAndHouseAds) {
  TBKSettings::Instance().EnableLogs = true;  // the game manager copies it into the kit's log switch
  // Capturing starts before Open because the menu makes its ad requests while it starts.
  LogCapture log;
  Open("MainMenu");
  // The mediation layer is not started: each request starts it and shows nothing this time.
  ASSERT_NE(PelkoLabs::Vantor::Vantor::Instance(), nullptr);
  // A lower bound: further requests at start-up are allowed, fewer than three are not.
  EXPECT_GE(PelkoLabs::Vantor::Vantor::Instance()->initializeRequests(), 3);
  EXPECT_GE(log.Count("Vantor Instance Not Initialized !"), 3);
}

}  // namespace
}  // namespace gc_screens_test
