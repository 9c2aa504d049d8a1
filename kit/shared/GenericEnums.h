#pragma once
// The kit's enumerations. A value's name is its text form (ToString / TryParse); a scene is loaded
// by the text form of its Scenes value.
#include <string>
#include <string_view>

namespace PelkoLabs::Tobok::Generic {

enum class Scenes {
  SplashScreen = 0,
  LoadingScreen = 1,
  MainMenu = 2,
  LevelSelection = 3,
  PlayerSelection = 4,
  GamePlay = 5
};

enum class GameMode { LevelMode = 0, SurvivalMode = 1, SandboxMode = 2 };

enum class GameState { None = 0, GamePaused = 1, GameResumed = 2, GameWin = 3, GameLoose = 4 };

enum class SoundType {
  GameSplash = 0,
  MenusMusic = 1,
  GamePlayMusic = 2,
  LevelComplete = 3,
  LevelFailed = 4,
  ButtonPressed = 5,
  CountDown = 6,
  VirtualItemPurchased = 7
};

// How a player character is unlocked.
enum class ItemPurchaseTypes { None = 0, LevelBased = 1, VirtualItem = 2, CurrencyItem = 3, VirtualOrCurrencyItem = 4 };

enum class CurrencyTypes { Coins = 0, Gems = 1 };

std::string ToString(Scenes value);
std::string ToString(GameMode value);
std::string ToString(GameState value);
std::string ToString(SoundType value);
std::string ToString(ItemPurchaseTypes value);
std::string ToString(CurrencyTypes value);

bool TryParse(std::string_view text, Scenes& out);
bool TryParse(std::string_view text, GameMode& out);
bool TryParse(std::string_view text, GameState& out);
bool TryParse(std::string_view text, SoundType& out);
bool TryParse(std::string_view text, ItemPurchaseTypes& out);
bool TryParse(std::string_view text, CurrencyTypes& out);

}  // namespace PelkoLabs::Tobok::Generic
