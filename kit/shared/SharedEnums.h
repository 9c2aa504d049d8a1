#pragma once
// Enumerations shared by the kit, the mediation layer and the cross-promotion system. A value's name
// is its text form (ToString / TryParse): brands and platforms go to the product server by name,
// the orientation's name selects the orientation-specific templates.
#include <string>
#include <string_view>

namespace PelkoLabs::Shared {

enum class Orientation { Landscape = 0, Portrait = 1 };

// The publishing labels a project is released under.
enum class Brands { Kestrova = 0, Dunmarsh = 1, Ollivane = 2, Prestwyn = 3, Tamberlo = 4, Quenford = 5 };

// The store a build is made for.
enum class Platforms { Google = 0, Apple = 1, Amazon = 2, UDP = 3 };

enum class ProjectCategory {
  Action = 0,
  Adventure = 1,
  Arcade = 2,
  Board = 3,
  Card = 4,
  Casino = 5,
  Casual = 6,
  Education = 7,
  Music = 8,
  Puzzle = 9,
  Racing = 10,
  RolePlaying = 11,
  Simulation = 12,
  Sports = 13,
  Strategy = 14,
  Trivia = 15,
  Word = 16
};

// The kit's ad placements.
enum class PlacementNames {
  MainMenu = 0,
  LevelSelection = 1,
  PlayerSelection = 2,
  LoadingScreen = 3,
  PauseScreen = 4,
  LevelComplete = 5,
  LevelFailed = 6
};

// What a placement shows.
enum class PlacementTypes { Network = 0, CrossPromo = 1, Both = 2 };

// Ad formats; the values travel in the cross-promotion creative list, and there is no value 0.
enum class AdTypes {
  ICON = 1,
  INTERSTITIAL = 2,
  NATIVE = 3,
  VIDEO = 4,
  BANNER = 5,
  REWARDED = 6,
  INTERSTITIALVIDEO = 7,
  NATIVEVIDEO = 8
};

std::string ToString(Orientation value);
std::string ToString(Brands value);
std::string ToString(Platforms value);
std::string ToString(ProjectCategory value);
std::string ToString(PlacementNames value);
std::string ToString(PlacementTypes value);
std::string ToString(AdTypes value);

bool TryParse(std::string_view text, Orientation& out);
bool TryParse(std::string_view text, Brands& out);
bool TryParse(std::string_view text, Platforms& out);
bool TryParse(std::string_view text, ProjectCategory& out);
bool TryParse(std::string_view text, PlacementNames& out);
bool TryParse(std::string_view text, PlacementTypes& out);
bool TryParse(std::string_view text, AdTypes& out);

}  // namespace PelkoLabs::Shared
