// Player selection: the saved unlock list grown to the characters, the lock rule by type, the coin
// unlock and its refusal, browsing bounds, continue and back, and a screen without characters.
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "kit/FadeSystem.h"
#include "screens/TBK_PlayerSelection.h"
#include "tests/screens/MenuFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Controllers::FadeSystem;
using PelkoLabs::Tobok::Controllers::PlayerAttributes;
using PelkoLabs::Tobok::Controllers::TBK_PlayerSelection;
using PelkoLabs::Tobok::Generic::GameMode;
using PelkoLabs::Tobok::Generic::ItemPurchaseTypes;
using PelkoLabs::Tobok::Generic::PlayerData;
using PelkoLabs::Tobok::Generic::Scenes;
using PelkoLabs::Tobok::Settings::TBKSettings;

namespace gc_screens_test {
namespace {

// Exercises the character screen by loading its scene, adjusting the live characters and the save
// record, and then showing a character or pressing the screen's buttons. Loading grows the saved
// unlock list to the number of characters, so entries may be indexed after Open but not before it.
// Prices and lock types are changed after Open and take effect when the character is next shown.
// Results are read from the widgets, the record in memory and the saved file.
class PlayerSelectionTest : public MenuTest {
 protected:
  TBK_PlayerSelection& Screen() { return *FindObjectOfType<TBK_PlayerSelection>(); }
  // Copies the flags into a plain list so a test can compare length and contents in one go.
  static std::vector<bool> Unlocked() {
    std::vector<bool> v;
    for (const PlayerData& p : SaveData::Instance->PlayersData) v.push_back(p.isUnlocked);
    return v;
  }
  // Shows the character at `index`, as the arrows would.
  void ShowPlayer(int index) {
    // Sets the index directly and so skips the bounds the arrows keep; it must be a valid position
    // in Players. GetPlayerInfo then recomputes the lock state and the widgets.
    Screen().currentPlayer = index;
    Screen().GetPlayerInfo();
  }
  bool PlayEnabled() { return Screen().SelectionUI.PlayLevel->interactable(); }
};

TEST_F(PlayerSelectionTest, TheSavedUnlockListGrowsToTheCharactersAndKeepsItsEntries) {
  Open("PlayerSelection");
  EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false})) << "a fresh save: the first character only";
  EXPECT_EQ(SavedFile()["PlayersData"].size(), 3u);
  EXPECT_EQ(TBKSettings::GetTotalPlayers(), 3);

  // The second character is unlocked and the first is not, the reverse of a fresh save, so
  // rebuilding the list from defaults would be noticed.
  SaveData::Instance->PlayersData = {PlayerData(false), PlayerData(true)};
  // Adds a fourth character by copying the third. Two saved entries against four characters means
  // two locked entries must be appended.
  Screen().Players.resize(4, Screen().Players.back());
  Screen().InitializePlayers();
  EXPECT_EQ(Unlocked(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(SavedFile()["PlayersData"].size(), 4u);
}

// Level-based characters open at the required level: with 5 required, a saved level of 5 plays and
// 4 does not. Coin types need the saved unlock flag. A pure currency item is playable even when
// not bought, and turning LockPlayers off frees a character that would otherwise be locked.
TEST_F(PlayerSelectionTest, TheLockRuleByHowACharacterIsUnlocked) {
  struct Case {
    const char* what;
    ItemPurchaseTypes type;
    int savedLevel;
    bool bought;
    bool lockPlayers;
    bool playable;
    bool coinButton;
  };
  for (const Case& c : {Case{"level reached", ItemPurchaseTypes::LevelBased, 5, false, true, true, false},
                        Case{"level short by one", ItemPurchaseTypes::LevelBased, 4, false, true, false, false},
                        Case{"not bought", ItemPurchaseTypes::VirtualItem, 9, false, true, false, true},
                        Case{"bought", ItemPurchaseTypes::VirtualItem, 1, true, true, true, false},
                        Case{"coins or currency, not bought", ItemPurchaseTypes::VirtualOrCurrencyItem, 1, false, true,
                             false, true},
                        Case{"currency item", ItemPurchaseTypes::CurrencyItem, 1, false, true, true, false},
                        Case{"locking off", ItemPurchaseTypes::VirtualItem, 1, false, false, true, false}}) {
    TBKSettings::Instance().LockPlayers = c.lockPlayers;
    SaveData::Instance->Level = c.savedLevel;
    Open("PlayerSelection");
    // Taken again for each row because Open rebuilds the screen. The edits below reach the widgets
    // when ShowPlayer runs.
    PlayerAttributes& p = Screen().Players[1];
    p.PurchaseType = c.type;
    p.LevelRequired = 5;
    p.VirtualItemPrice = 100;
    // Written in every row, so the unlock from the "bought" row does not carry over into the next.
    // The entry exists because Open has grown the list.
    SaveData::Instance->PlayersData[1].isUnlocked = c.bought;
    ShowPlayer(1);
    EXPECT_EQ(PlayEnabled(), c.playable) << c.what;
    EXPECT_EQ(Shown("PurchaseButton_Virtual"), c.coinButton) << c.what;
    // The info panel explains a lock, so it shows for a character that cannot be played and is
    // absent once locking is off.
    EXPECT_EQ(Shown("PlayerInfoObject"), c.lockPlayers && !c.playable) << c.what;
    if (c.coinButton) {
      EXPECT_EQ(TextOf("PlayerInfoText"), p.PlayerInfo) << c.what;
    }
    if (c.coinButton) {
      EXPECT_EQ(Screen().SelectionUI.PurchaseAmount_Virtual->text, "100") << c.what;
    }
  }
}

// The two rows sit on either side of the price. With 100 coins the unlock succeeds and leaves 0;
// with 99 it is refused and all 99 stay.
TEST_F(PlayerSelectionTest, ACoinUnlockWithEnoughCoinsAndARefusalWithout) {
  struct Case {
    int coins;
    bool unlocks;
    const char* title;
    const char* message;
    int coinsAfter;
  };
  for (const Case& c : {Case{100, true, "Player Unlocked", "You have unlocked Cam.", 0},
                        Case{99, false, "Purchase Failed", "You need 100 coins to buy this item.", 99}}) {
    SaveData::Instance->Coins = c.coins;
    // Removes the unlock made by the previous row. Open then grows the list again with the third
    // character locked.
    SaveData::Instance->PlayersData.clear();
    Open("PlayerSelection");
    Screen().Players[2].PurchaseType = ItemPurchaseTypes::VirtualItem;
    Screen().Players[2].VirtualItemPrice = 100;
    // Two steps lead from the first character to index 2, whose new type and price are read when
    // it comes into view.
    ASSERT_TRUE(player.Press("NextPlayerButton"));
    ASSERT_TRUE(player.Press("NextPlayerButton"));
    EXPECT_EQ(TextOf("PlayerName"), "Cam");
    ASSERT_TRUE(player.Press("PurchaseButton_Virtual"));
    EXPECT_EQ(AlertDialog::OpenTitle(), c.title);
    EXPECT_EQ(AlertDialog::OpenMessage(), c.message);
    EXPECT_EQ(SaveData::Instance->Coins, c.coinsAfter);
    // Checks the file as well as memory, so an unlock that was not saved would fail here.
    EXPECT_EQ(SavedFile()["Coins"], c.coinsAfter);
    EXPECT_EQ(SavedFile()["PlayersData"][2]["isUnlocked"], c.unlocks);
    EXPECT_EQ(TextOf("CoinsAmount"), std::to_string(c.coinsAfter));
    EXPECT_EQ(PlayEnabled(), c.unlocks) << "an unlocked character is playable at once";
    ASSERT_TRUE(player.PressLabelled("Ok"));
  }
}

TEST_F(PlayerSelectionTest, TheArrowsStopAtTheEnds) {
  Open("PlayerSelection");
  auto& ui = Screen().SelectionUI;
  EXPECT_FALSE(ui.PreviousPlayer->interactable());
  EXPECT_TRUE(ui.NextPlayer->interactable());
  EXPECT_TRUE(Shown("Player_Alex"));
  ASSERT_TRUE(player.Press("NextPlayerButton"));
  ASSERT_TRUE(player.Press("NextPlayerButton"));
  // Press still reports success here: it says the button was found and clicked, not that the click
  // had an effect.
  ASSERT_TRUE(player.Press("NextPlayerButton"));  // not interactable at the end: nothing happens
  // Three characters give indexes 0 to 2, so the third press must leave the index at 2.
  EXPECT_EQ(Screen().currentPlayer, 2);
  EXPECT_TRUE(ui.PreviousPlayer->interactable());
  EXPECT_FALSE(ui.NextPlayer->interactable());
  EXPECT_TRUE(Shown("Player_Cam"));
  EXPECT_FALSE(Shown("Player_Alex"));
}

TEST_F(PlayerSelectionTest, ContinueHandsTheCharacterOnAndBackFollowsTheMode) {
  // With locking off, the third character can be continued with although it was never unlocked.
  TBKSettings::Instance().LockPlayers = false;
  Open("PlayerSelection");
  ShowPlayer(2);
  ASSERT_TRUE(player.Press("PlayLevelButton"));
  ASSERT_TRUE(player.Press("BackButton"));  // ignored once continue has started
  auto& gm = GameManager::Instance();
  // The game manager counts characters from one, so index 2 is handed on as 3.
  EXPECT_EQ(gm.CurrentPlayer, 3);
  EXPECT_EQ(gm.SessionStartScene, Scenes::PlayerSelection);
  EXPECT_EQ(gm.NextSceneToLoad, Scenes::GamePlay);
  // The loading screen is the immediate target while GamePlay waits in NextSceneToLoad. A Back
  // press that took effect would have changed this target.
  EXPECT_EQ(FadeSystem::Instance->SceneName.value_or(""), "LoadingScreen");

  for (auto [mode, back] : std::vector<std::pair<GameMode, std::string>>{{GameMode::LevelMode, "LevelSelection"},
                                                                          {GameMode::SurvivalMode, "MainMenu"},
                                                                          {GameMode::SandboxMode, "MainMenu"}}) {
    gm.CurrentGameMode = mode;
    // Reopening gives a new screen on which continue has not started, so Back works again.
    Open("PlayerSelection");
    ASSERT_TRUE(player.Press("BackButton"));
    EXPECT_TRUE(ReachScene(back)) << back;
  }
}

TEST_F(PlayerSelectionTest, AttributeBarsFollowTheCharacterOrComplainOnAMismatch) {
  Open("PlayerSelection");
  auto& bars = Screen().SelectionUI.AtrributeFillBars;
  // The loop indexes both lists by the same k, so their sizes have to match before it runs.
  ASSERT_EQ(bars.size(), Screen().Players[0].Attributes.size());
  // Attributes are percentages and a bar's fill runs from 0 to 1, so a value of 10 fills a tenth
  // of the bar.
  for (std::size_t k = 0; k < bars.size(); ++k)
    EXPECT_FLOAT_EQ(bars[k]->fillAmount(), Screen().Players[0].Attributes[k] / 100.0f);
  const float before = bars[0]->fillAmount();
  // One value against several bars makes the mismatch.
  Screen().Players[1].Attributes = {10};
  LogCapture log;
  ShowPlayer(1);
  // The message counts characters from one: index 1 is reported as # 2.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Quanitity of UI attribute fillbars and Player # 2 atrributes do not match !"));
  // On a mismatch no bar is filled from the short list; the first bar keeps the previous
  // character's value.
  EXPECT_FLOAT_EQ(bars[0]->fillAmount(), before);
}

TEST_F(PlayerSelectionTest, WithoutCharactersTheScreenSaysSoAndOffersNothing) {
  Open("PlayerSelection");
  TBK_PlayerSelection& s = Screen();
  s.Players.clear();
  LogCapture log;
  // Run again by hand, because the scene's own start-up has already passed with characters
  // present.
  s.InitializeController();
  EXPECT_TRUE(log.Contains(LogLevel::Error, TBK_PlayerSelection::kNoPlayersError));
  EXPECT_FALSE(s.SelectionUI.PlayLevel->interactable());
  EXPECT_FALSE(s.SelectionUI.NextPlayer->interactable());
  EXPECT_FALSE(s.SelectionUI.PreviousPlayer->interactable());
  // The handlers are called directly since the disabled buttons would swallow the press. Both must
  // return without indexing the empty list, and the index stays at 0.
  s.SelectNext();
  s.PurchasePlayerVirtual();
  EXPECT_EQ(s.currentPlayer, 0);
}

}  // namespace
}  // namespace gc_screens_test
