#pragma once
// Reading and writing the kit settings asset file.
#include <string>

#include "kit/settings/TBKSettings.h"

namespace PelkoLabs::Tobok::Settings {

enum class AssetLoad { Loaded, Missing, Invalid };

// Overlays the asset onto settings. Missing: settings untouched, silently. Invalid (not a JSON
// object): settings untouched and a warning naming the asset.
AssetLoad LoadSettingsAsset(TBKSettings& settings);

// Refuses values the game cannot run with (a fade, a time scale, a level or player count of 0 or
// less, or NaN): one error naming the asset and the key each, and the new-instance value in its
// place. Returns the number refused.
int RefuseUnplayableValues(TBKSettings& settings);

// Writes settings as the asset file, atomically; false (and an error in the log) on failure.
bool WriteSettingsAsset(const TBKSettings& settings);

}  // namespace PelkoLabs::Tobok::Settings
