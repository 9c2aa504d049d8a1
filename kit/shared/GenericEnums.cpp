/*
 * Gives the kit's enumerations their text forms, with one table of value and name pairs per type.
 * The macro at the end turns each table into the ToString and TryParse declared in the header, and
 * both search it row by row. A new enumerator therefore needs a row here: without one it prints as
 * its number and its name cannot be parsed.
 */
#include "kit/shared/GenericEnums.h"

#include "kit/shared/EnumText.h"

namespace PelkoLabs::Tobok::Generic {
namespace {

using Shared::enum_text::Entry;

// Scenes are loaded by these names, so changing a string changes which scene is asked for.
constexpr Entry<Scenes> kScenes[] = {
    {Scenes::SplashScreen, "SplashScreen"},
    {Scenes::LoadingScreen, "LoadingScreen"},
    {Scenes::MainMenu, "MainMenu"},
    {Scenes::LevelSelection, "LevelSelection"},
    {Scenes::PlayerSelection, "PlayerSelection"},
    {Scenes::GamePlay, "GamePlay"},
};

constexpr Entry<GameMode> kGameMode[] = {
    {GameMode::LevelMode, "LevelMode"},
    {GameMode::SurvivalMode, "SurvivalMode"},
    {GameMode::SandboxMode, "SandboxMode"},
};

// The spelling "GameLoose" is part of the text form: TryParse does not accept "GameLose".
constexpr Entry<GameState> kGameState[] = {
    {GameState::None, "None"},       {GameState::GamePaused, "GamePaused"}, {GameState::GameResumed, "GameResumed"},
    {GameState::GameWin, "GameWin"}, {GameState::GameLoose, "GameLoose"},
};

constexpr Entry<SoundType> kSoundType[] = {
    {SoundType::GameSplash, "GameSplash"},       {SoundType::MenusMusic, "MenusMusic"},
    {SoundType::GamePlayMusic, "GamePlayMusic"}, {SoundType::LevelComplete, "LevelComplete"},
    {SoundType::LevelFailed, "LevelFailed"},     {SoundType::ButtonPressed, "ButtonPressed"},
    {SoundType::CountDown, "CountDown"},         {SoundType::VirtualItemPurchased, "VirtualItemPurchased"},
};

constexpr Entry<ItemPurchaseTypes> kItemPurchaseTypes[] = {
    {ItemPurchaseTypes::None, "None"},
    {ItemPurchaseTypes::LevelBased, "LevelBased"},
    {ItemPurchaseTypes::VirtualItem, "VirtualItem"},
    {ItemPurchaseTypes::CurrencyItem, "CurrencyItem"},
    {ItemPurchaseTypes::VirtualOrCurrencyItem, "VirtualOrCurrencyItem"},
};

constexpr Entry<CurrencyTypes> kCurrencyTypes[] = {
    {CurrencyTypes::Coins, "Coins"},
    {CurrencyTypes::Gems, "Gems"},
};

}  // namespace

// These stay outside the unnamed namespace so that they define the functions declared in the
// header.
GC_ENUM_TEXT_FUNCTIONS(Scenes, kScenes)
GC_ENUM_TEXT_FUNCTIONS(GameMode, kGameMode)
GC_ENUM_TEXT_FUNCTIONS(GameState, kGameState)
GC_ENUM_TEXT_FUNCTIONS(SoundType, kSoundType)
GC_ENUM_TEXT_FUNCTIONS(ItemPurchaseTypes, kItemPurchaseTypes)
GC_ENUM_TEXT_FUNCTIONS(CurrencyTypes, kCurrencyTypes)

}  // namespace PelkoLabs::Tobok::Generic
