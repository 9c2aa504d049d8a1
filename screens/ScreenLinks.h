#pragma once
// The menus' links out of the game (store, social, more games). Only a present http(s) or store link
// is opened; anything else (none set, the "Not Fetched" placeholder, another scheme) is logged as a
// warning that names the link, since the links come from settings the server may override.
#include <optional>
#include <string>

namespace PelkoLabs::Tobok::Controllers::ScreenLinks {

// Opens `url` through the platform's link opener; `what` names it in the warning.
bool Open(const std::optional<std::string>& url, const std::string& what);

}  // namespace PelkoLabs::Tobok::Controllers::ScreenLinks
