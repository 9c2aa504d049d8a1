/*
 * Pins the number and the text form of the kit's and the shared enumerations. Tables of rows go
 * through one helper that checks the number, prints the value and parses the text back; two
 * further tests cover text that must not parse and values that have no name. The numbers matter
 * because the settings asset stores enumerations as integers, so renumbering a value would change
 * the meaning of files already written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/shared/GenericEnums.h"
#include "kit/shared/SharedEnums.h"

namespace {

namespace G = PelkoLabs::Tobok::Generic;
namespace S = PelkoLabs::Shared;

// One table row. The number is written out by hand, so a value inserted in the middle of an
// enumeration fails here instead of silently shifting the later ones.
template <class E>
struct Named {
  E value;
  int number;
  const char* name;
};

// Every value: its number, its text form, and the text form parsing back to it.
template <class E>
void ExpectTable(const std::vector<Named<E>>& table) {
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.value), c.number);
    EXPECT_EQ(ToString(c.value), c.name);
    // The parse target starts on a different value than the expected one, so a TryParse that
    // returns true without assigning is caught. For Scenes, the SplashScreen row starts from
    // GamePlay and each other row starts from SplashScreen. This needs at least two rows with
    // different first and last values.
    E parsed = table.front().value == c.value ? table.back().value : table.front().value;
    // A fatal failure here returns from this helper only: the table's remaining rows are skipped,
    // but the calling test goes on with its next table.
    ASSERT_TRUE(TryParse(c.name, parsed));
    EXPECT_EQ(parsed, c.value);
  }
}

TEST(KitEnums, ValuesAndTextForms) {
  ExpectTable<G::Scenes>({{G::Scenes::SplashScreen, 0, "SplashScreen"},
                          {G::Scenes::LoadingScreen, 1, "LoadingScreen"},
                          {G::Scenes::MainMenu, 2, "MainMenu"},
                          {G::Scenes::LevelSelection, 3, "LevelSelection"},
                          {G::Scenes::PlayerSelection, 4, "PlayerSelection"},
                          {G::Scenes::GamePlay, 5, "GamePlay"}});
  ExpectTable<G::GameMode>({{G::GameMode::LevelMode, 0, "LevelMode"},
                            {G::GameMode::SurvivalMode, 1, "SurvivalMode"},
                            {G::GameMode::SandboxMode, 2, "SandboxMode"}});
  // The text form follows the enumerator's spelling exactly, GameLoose included, so renaming an
  // enumerator also changes which text TryParse accepts.
  ExpectTable<G::GameState>({{G::GameState::None, 0, "None"},
                             {G::GameState::GamePaused, 1, "GamePaused"},
                             {G::GameState::GameResumed, 2, "GameResumed"},
                             {G::GameState::GameWin, 3, "GameWin"},
                             {G::GameState::GameLoose, 4, "GameLoose"}});
  ExpectTable<G::SoundType>({{G::SoundType::GameSplash, 0, "GameSplash"},
                             {G::SoundType::MenusMusic, 1, "MenusMusic"},
                             {G::SoundType::GamePlayMusic, 2, "GamePlayMusic"},
                             {G::SoundType::LevelComplete, 3, "LevelComplete"},
                             {G::SoundType::LevelFailed, 4, "LevelFailed"},
                             {G::SoundType::ButtonPressed, 5, "ButtonPressed"},
                             {G::SoundType::CountDown, 6, "CountDown"},
                             {G::SoundType::VirtualItemPurchased, 7, "VirtualItemPurchased"}});
  ExpectTable<G::ItemPurchaseTypes>({{G::ItemPurchaseTypes::None, 0, "None"},
                                     {G::ItemPurchaseTypes::LevelBased, 1, "LevelBased"},
                                     {G::ItemPurchaseTypes::VirtualItem, 2, "VirtualItem"},
                                     {G::ItemPurchaseTypes::CurrencyItem, 3, "CurrencyItem"},
                                     {G::ItemPurchaseTypes::VirtualOrCurrencyItem, 4, "VirtualOrCurrencyItem"}});
  // Two rows are the fewest with which the helper can pick a wrong starting value: Coins starts
  // from Gems, and Gems from Coins.
  ExpectTable<G::CurrencyTypes>({{G::CurrencyTypes::Coins, 0, "Coins"}, {G::CurrencyTypes::Gems, 1, "Gems"}});
}

TEST(SharedEnums, ValuesAndTextForms) {
  ExpectTable<S::Orientation>({{S::Orientation::Landscape, 0, "Landscape"}, {S::Orientation::Portrait, 1, "Portrait"}});
  ExpectTable<S::Brands>({{S::Brands::Kestrova, 0, "Kestrova"},
                          {S::Brands::Dunmarsh, 1, "Dunmarsh"},
                          {S::Brands::Ollivane, 2, "Ollivane"},
                          {S::Brands::Prestwyn, 3, "Prestwyn"},
                          {S::Brands::Tamberlo, 4, "Tamberlo"},
                          {S::Brands::Quenford, 5, "Quenford"}});
  // These numbers appear in the asset's Platform key: an asset with "Platform": 2 loads as Amazon.
  ExpectTable<S::Platforms>({{S::Platforms::Google, 0, "Google"},
                             {S::Platforms::Apple, 1, "Apple"},
                             {S::Platforms::Amazon, 2, "Amazon"},
                             {S::Platforms::UDP, 3, "UDP"}});
  // A project record stores its category as one of these numbers, so "Category": 12 in an asset
  // means Simulation. A new category can only go at the end without disturbing existing files.
  ExpectTable<S::ProjectCategory>({{S::ProjectCategory::Action, 0, "Action"},
                                   {S::ProjectCategory::Adventure, 1, "Adventure"},
                                   {S::ProjectCategory::Arcade, 2, "Arcade"},
                                   {S::ProjectCategory::Board, 3, "Board"},
                                   {S::ProjectCategory::Card, 4, "Card"},
                                   {S::ProjectCategory::Casino, 5, "Casino"},
                                   {S::ProjectCategory::Casual, 6, "Casual"},
                                   {S::ProjectCategory::Education, 7, "Education"},
                                   {S::ProjectCategory::Music, 8, "Music"},
                                   {S::ProjectCategory::Puzzle, 9, "Puzzle"},
                                   {S::ProjectCategory::Racing, 10, "Racing"},
                                   {S::ProjectCategory::RolePlaying, 11, "RolePlaying"},
                                   {S::ProjectCategory::Simulation, 12, "Simulation"},
                                   {S::ProjectCategory::Sports, 13, "Sports"},
                                   {S::ProjectCategory::Strategy, 14, "Strategy"},
                                   {S::ProjectCategory::Trivia, 15, "Trivia"},
                                   {S::ProjectCategory::Word, 16, "Word"}});
  // Several names are shared with Scenes but the numbers differ: MainMenu is 0 here and 2 there,
  // LoadingScreen is 3 here and 1 there. Casting between the two enumerations would therefore give
  // the wrong place. The values must also stay contiguous with LevelFailed last, because the
  // committed-asset test loops from 0 up to it.
  ExpectTable<S::PlacementNames>({{S::PlacementNames::MainMenu, 0, "MainMenu"},
                                  {S::PlacementNames::LevelSelection, 1, "LevelSelection"},
                                  {S::PlacementNames::PlayerSelection, 2, "PlayerSelection"},
                                  {S::PlacementNames::LoadingScreen, 3, "LoadingScreen"},
                                  {S::PlacementNames::PauseScreen, 4, "PauseScreen"},
                                  {S::PlacementNames::LevelComplete, 5, "LevelComplete"},
                                  {S::PlacementNames::LevelFailed, 6, "LevelFailed"}});
  ExpectTable<S::PlacementTypes>({{S::PlacementTypes::Network, 0, "Network"},
                                  {S::PlacementTypes::CrossPromo, 1, "CrossPromo"},
                                  {S::PlacementTypes::Both, 2, "Both"}});
  // Numbering starts at 1, so a zero-initialised AdTypes matches none of the enumerators.
  ExpectTable<S::AdTypes>({{S::AdTypes::ICON, 1, "ICON"},
                           {S::AdTypes::INTERSTITIAL, 2, "INTERSTITIAL"},
                           {S::AdTypes::NATIVE, 3, "NATIVE"},
                           {S::AdTypes::VIDEO, 4, "VIDEO"},
                           {S::AdTypes::BANNER, 5, "BANNER"},
                           {S::AdTypes::REWARDED, 6, "REWARDED"},
                           {S::AdTypes::INTERSTITIALVIDEO, 7, "INTERSTITIALVIDEO"},
                           {S::AdTypes::NATIVEVIDEO, 8, "NATIVEVIDEO"}});
}

TEST(EnumText, ParseIsExactAndLeavesTheValueOnFailure) {
  // Each text is close to MainMenu but differs in case, surrounding or inner spaces, or gives its
  // number 2. None may parse, so callers have to trim and normalise text themselves.
  for (const char* text : {"", "mainmenu", "MAINMENU", " MainMenu", "MainMenu ", "2", "Main Menu"}) {
    SCOPED_TRACE(text);
    // GamePlay is number 5, so a failed parse that reset its output to zero would show up as
    // SplashScreen.
    G::Scenes scene = G::Scenes::GamePlay;
    EXPECT_FALSE(TryParse(text, scene));
    EXPECT_EQ(scene, G::Scenes::GamePlay);
  }
  S::AdTypes ad = S::AdTypes::BANNER;
  // This enumeration's text is all capitals, so the usual capitalised spelling has to be refused
  // as well.
  EXPECT_FALSE(TryParse("Banner", ad));
  EXPECT_EQ(ad, S::AdTypes::BANNER);
}

TEST(EnumText, ValueOutsideTheEnumerationPrintsAsItsNumber) {
  // Scenes ends at 5, so 9 has no name and prints as digits. Such output does not parse back,
  // since TryParse refuses numbers.
  EXPECT_EQ(ToString(static_cast<G::Scenes>(9)), "9");
  EXPECT_EQ(ToString(static_cast<S::AdTypes>(0)), "0");  // AdTypes has no value 0
}

}  // namespace
