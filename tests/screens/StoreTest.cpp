// The currency store: a purchase in each direction moves exactly its two balances and saves; the
// price is checked when the item is chosen and again when the purchase is confirmed; each prompt
// buys its own item; cancelling changes nothing; the buttons are built once; closing resumes time;
// the one store of a game is its context's.
#include "engine/core/Time.h"
#include "screens/TBK_StoreManager.h"
#include "tests/screens/MenuFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Controllers::CurrencyData;
using PelkoLabs::Tobok::Controllers::TBK_StoreManager;
using PelkoLabs::Tobok::Controllers::VirtualItem;
using PelkoLabs::Tobok::Generic::CurrencyTypes;
using PelkoLabs::Tobok::Settings::TBKSettings;

namespace gc_screens_test {
namespace {

class StoreTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open("MainMenu");
    store = TBK_StoreManager::Instance();
    ASSERT_NE(store, nullptr);
    // Items of known prices, in place of the authored ones.
    store->VirtualItems = {Item("Gem Pouch", {CurrencyTypes::Coins, 10}, {CurrencyTypes::Gems, 3}),
                           Item("Coin Bag", {CurrencyTypes::Gems, 4}, {CurrencyTypes::Coins, 500}),
                           Item("Coin Swap", {CurrencyTypes::Coins, 100}, {CurrencyTypes::Coins, 150})};
    SetBalance(1000, 20);
  }
  static VirtualItem Item(std::string name, CurrencyData price, CurrencyData gives) {
    VirtualItem item;
    item.Name = std::move(name);
    item.ItemToUse = price;
    item.ItemToGive = gives;
    return item;
  }
  static void SetBalance(int coins, int gems) {
    SaveData::Instance->Coins = coins;
    SaveData::Instance->Gems = gems;
  }
  void OpenStore() {
    ASSERT_TRUE(player.Press("StoreButton"));
    ASSERT_TRUE(Shown("StorePanel"));
  }
  // Presses the item's button in the store.
  void Choose(int index) {
    ASSERT_LT(index, static_cast<int>(store->VirtualButtons.size()));
    ASSERT_TRUE(player.PressLabelled(store->VirtualItems[index].Name));
  }

  TBK_StoreManager* store = nullptr;
};

TEST_F(StoreTest, APurchaseInEachDirectionMovesExactlyItsTwoBalancesAndSaves) {
  struct Case {
    int item;
    int coins, gems;
    const char* prompt;
    const char* receipt;
  };
  for (const Case& c : {Case{0, 990, 23, "Do you want to buy Gem Pouch for 10 Coins?",
                             "Gem Pouch has been purchased and 3 Gems have been to your inventory."},
                        Case{1, 1500, 16, "Do you want to buy Coin Bag for 4 Gems?",
                             "Coin Bag has been purchased and 500 Coins have been to your inventory."},
                        Case{2, 1050, 20, "Do you want to buy Coin Swap for 100 Coins?",
                             "Coin Swap has been purchased and 150 Coins have been to your inventory."}}) {
    SetBalance(1000, 20);
    const auto levelBefore = SaveData::Instance->Level;
    OpenStore();
    Choose(c.item);
    EXPECT_EQ(AlertDialog::OpenTitle(), "Confirm your purchase");
    EXPECT_EQ(AlertDialog::OpenMessage(), c.prompt);
    ASSERT_TRUE(player.PressLabelled("Purchase"));
    EXPECT_EQ(AlertDialog::OpenTitle(), "Item Purchased");
    EXPECT_EQ(AlertDialog::OpenMessage(), c.receipt);
    EXPECT_EQ(SaveData::Instance->Coins, c.coins) << c.prompt;
    EXPECT_EQ(SaveData::Instance->Gems, c.gems) << c.prompt;
    EXPECT_EQ(SaveData::Instance->Level, levelBefore);
    EXPECT_EQ(SavedFile()["Coins"], c.coins) << c.prompt;
    EXPECT_EQ(SavedFile()["Gems"], c.gems) << c.prompt;
    EXPECT_EQ(TextOf("StoreCoins"), std::to_string(c.coins));
    EXPECT_EQ(TextOf("StoreGems"), std::to_string(c.gems));
    ASSERT_TRUE(player.PressLabelled("Ok"));
    ASSERT_TRUE(player.Press("CloseStoreButton"));
  }
}

TEST_F(StoreTest, ThePriceIsEnoughAtExactlyThePriceAndNotOneBelow) {
  struct Case {
    int coins, gems, item;
    const char* title;
    const char* message;
  };
  for (const Case& c : {Case{10, 0, 0, "Confirm your purchase", "Do you want to buy Gem Pouch for 10 Coins?"},
                        Case{9, 99, 0, "Uhh Ohh !", "You don't have enough Coins."},
                        Case{5000, 3, 1, "Uhh Ohh !", "You don't have enough Gems."}}) {
    SetBalance(c.coins, c.gems);
    OpenStore();
    Choose(c.item);
    EXPECT_EQ(AlertDialog::OpenTitle(), c.title);
    EXPECT_EQ(AlertDialog::OpenMessage(), c.message);
    ASSERT_TRUE(player.PressLabelled(std::string(c.title) == "Uhh Ohh !" ? "Ok" : "Cancel"));
    EXPECT_EQ(SaveData::Instance->Coins, c.coins) << "cancelled or refused: nothing changes";
    EXPECT_EQ(SaveData::Instance->Gems, c.gems);
    ASSERT_TRUE(player.Press("CloseStoreButton"));
  }
}

TEST_F(StoreTest, AConfirmationChecksTheBalanceAgainAndBuysItsOwnItem) {
  OpenStore();
  // Two prompts before either is answered: each buys the item it was opened for.
  store->QueuePurchaseVirtualItem(1);
  store->QueuePurchaseVirtualItem(0);
  EXPECT_EQ(store->tempID, 0);
  EXPECT_EQ(AlertDialog::OpenMessage(), "Do you want to buy Coin Bag for 4 Gems?");
  ASSERT_TRUE(player.PressLabelled("Purchase"));
  EXPECT_EQ(SaveData::Instance->Gems, 16) << "the first prompt bought the coin bag, not the gem pouch";
  EXPECT_EQ(SaveData::Instance->Coins, 1500);
  // The second prompt was waiting before the receipt was asked for, so it shows first.
  EXPECT_EQ(AlertDialog::OpenMessage(), "Do you want to buy Gem Pouch for 10 Coins?");
  ASSERT_TRUE(player.PressLabelled("Cancel"));
  EXPECT_EQ(AlertDialog::OpenTitle(), "Item Purchased");
  ASSERT_TRUE(player.PressLabelled("Ok"));
  EXPECT_EQ(SaveData::Instance->Coins, 1500) << "the cancelled prompt bought nothing";

  // The balance drops below the price while the prompt is open: confirming refuses.
  Choose(0);
  SaveData::RemoveCoins(SaveData::Instance->Coins - 5);
  ASSERT_TRUE(player.PressLabelled("Purchase"));
  EXPECT_EQ(AlertDialog::OpenTitle(), "Uhh Ohh !");
  EXPECT_EQ(SaveData::Instance->Coins, 5) << "never driven below zero or the price";
  EXPECT_EQ(SaveData::Instance->Gems, 16);
  EXPECT_EQ(SavedFile()["Coins"], 5);
}

TEST_F(StoreTest, ButtonsAreBuiltOnceAndClosingResumesTime) {
  OpenStore();
  ASSERT_EQ(store->VirtualButtons.size(), 3u);
  EXPECT_EQ(store->VirtualButtons[1]->UIReferences.Name->text, "Coin Bag");
  EXPECT_EQ(store->VirtualButtons[1]->UIReferences.Price->text, "4");
  ASSERT_TRUE(player.Press("CloseStoreButton"));
  store->OpenStore(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), TBKSettings::GetPauseTimeScale());
  EXPECT_EQ(store->VirtualButtonContainer->childCount(), 3);
  store->CloseStore();
  EXPECT_FLOAT_EQ(Time::timeScale(), TBKSettings::GetDefaultTimeScale());
  EXPECT_FALSE(Shown("StorePanel"));
}

TEST_F(StoreTest, TheStoreOutlivesItsSceneAndALaterCopyRemovesItself) {
  Open("LevelSelection");
  EXPECT_EQ(TBK_StoreManager::Instance(), store);
  EXPECT_EQ(FindObjectsOfType<TBK_StoreManager>().size(), 1u);
}

TEST_F(StoreTest, TheStoreBelongsToItsContext) {
  {
    engine::Context other;  // another game in the same process: a test after this one, a tool
    EXPECT_EQ(TBK_StoreManager::Instance(), nullptr);
  }
  EXPECT_EQ(TBK_StoreManager::Instance(), store);
}

TEST_F(StoreTest, TheAuthoredItemsTradeBothWays) {
  Open("MainMenu");
  TBK_StoreManager::Instance()->VirtualItems.clear();
  // A fresh store from the template carries the items of store.json.
  TBK_StoreManager::Instance()->gameObject().SetActive(false);
  DestroyImmediate(&TBK_StoreManager::Instance()->gameObject());
  Open("MainMenu");
  const auto& items = TBK_StoreManager::Instance()->VirtualItems;
  ASSERT_GE(items.size(), 4u);
  bool coinsToGems = false, gemsToCoins = false;
  for (const VirtualItem& item : items) {
    coinsToGems |= item.ItemToUse.Currency == CurrencyTypes::Coins && item.ItemToGive.Currency == CurrencyTypes::Gems;
    gemsToCoins |= item.ItemToUse.Currency == CurrencyTypes::Gems && item.ItemToGive.Currency == CurrencyTypes::Coins;
    EXPECT_GT(item.ItemToUse.Amount, 0) << item.Name;
    EXPECT_GT(item.ItemToGive.Amount, 0) << item.Name;
  }
  EXPECT_TRUE(coinsToGems);
  EXPECT_TRUE(gemsToCoins);
}

}  // namespace
}  // namespace gc_screens_test
