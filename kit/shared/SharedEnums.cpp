/*
 * Holds the name tables for the enumerations that the kit, mediation and cross-promotion share,
 * and generates their ToString and TryParse from them. One row serves both directions, so a
 * changed string alters what is printed or sent as well as what is accepted on reading. Row order
 * has no effect on the result, because the search compares values or names and not positions.
 */
#include "kit/shared/SharedEnums.h"

#include "kit/shared/EnumText.h"

namespace PelkoLabs::Shared {
namespace {

using enum_text::Entry;

constexpr Entry<Orientation> kOrientation[] = {
    {Orientation::Landscape, "Landscape"},
    {Orientation::Portrait, "Portrait"},
};

// A brand's name also ends its logo's resource path, so a renamed row needs the picture renamed
// too.
constexpr Entry<Brands> kBrands[] = {
    {Brands::Kestrova, "Kestrova"}, {Brands::Dunmarsh, "Dunmarsh"}, {Brands::Ollivane, "Ollivane"},
    {Brands::Prestwyn, "Prestwyn"}, {Brands::Tamberlo, "Tamberlo"}, {Brands::Quenford, "Quenford"},
};

constexpr Entry<Platforms> kPlatforms[] = {
    {Platforms::Google, "Google"},
    {Platforms::Apple, "Apple"},
    {Platforms::Amazon, "Amazon"},
    {Platforms::UDP, "UDP"},
};

// Names match exactly, without spaces: "RolePlaying" parses, "Role Playing" does not.
constexpr Entry<ProjectCategory> kProjectCategory[] = {
    {ProjectCategory::Action, "Action"},
    {ProjectCategory::Adventure, "Adventure"},
    {ProjectCategory::Arcade, "Arcade"},
    {ProjectCategory::Board, "Board"},
    {ProjectCategory::Card, "Card"},
    {ProjectCategory::Casino, "Casino"},
    {ProjectCategory::Casual, "Casual"},
    {ProjectCategory::Education, "Education"},
    {ProjectCategory::Music, "Music"},
    {ProjectCategory::Puzzle, "Puzzle"},
    {ProjectCategory::Racing, "Racing"},
    {ProjectCategory::RolePlaying, "RolePlaying"},
    {ProjectCategory::Simulation, "Simulation"},
    {ProjectCategory::Sports, "Sports"},
    {ProjectCategory::Strategy, "Strategy"},
    {ProjectCategory::Trivia, "Trivia"},
    {ProjectCategory::Word, "Word"},
};

// Some names also occur in Generic::Scenes under other numbers: LoadingScreen is 3 here and 1
// there. Convert between the two by name, not by casting.
constexpr Entry<PlacementNames> kPlacementNames[] = {
    {PlacementNames::MainMenu, "MainMenu"},
    {PlacementNames::LevelSelection, "LevelSelection"},
    {PlacementNames::PlayerSelection, "PlayerSelection"},
    {PlacementNames::LoadingScreen, "LoadingScreen"},
    {PlacementNames::PauseScreen, "PauseScreen"},
    {PlacementNames::LevelComplete, "LevelComplete"},
    {PlacementNames::LevelFailed, "LevelFailed"},
};

constexpr Entry<PlacementTypes> kPlacementTypes[] = {
    {PlacementTypes::Network, "Network"},
    {PlacementTypes::CrossPromo, "CrossPromo"},
    {PlacementTypes::Both, "Both"},
};

// The names are upper case and matching is case-sensitive, so "Banner" fails. No row has value 0,
// so an AdTypes of 0 prints as "0".
constexpr Entry<AdTypes> kAdTypes[] = {
    {AdTypes::ICON, "ICON"},
    {AdTypes::INTERSTITIAL, "INTERSTITIAL"},
    {AdTypes::NATIVE, "NATIVE"},
    {AdTypes::VIDEO, "VIDEO"},
    {AdTypes::BANNER, "BANNER"},
    {AdTypes::REWARDED, "REWARDED"},
    {AdTypes::INTERSTITIALVIDEO, "INTERSTITIALVIDEO"},
    {AdTypes::NATIVEVIDEO, "NATIVEVIDEO"},
};

}  // namespace

// The type of the out argument picks the TryParse overload, and with it the table that is
// searched.
GC_ENUM_TEXT_FUNCTIONS(Orientation, kOrientation)
GC_ENUM_TEXT_FUNCTIONS(Brands, kBrands)
GC_ENUM_TEXT_FUNCTIONS(Platforms, kPlatforms)
GC_ENUM_TEXT_FUNCTIONS(ProjectCategory, kProjectCategory)
GC_ENUM_TEXT_FUNCTIONS(PlacementNames, kPlacementNames)
GC_ENUM_TEXT_FUNCTIONS(PlacementTypes, kPlacementTypes)
GC_ENUM_TEXT_FUNCTIONS(AdTypes, kAdTypes)

}  // namespace PelkoLabs::Shared
