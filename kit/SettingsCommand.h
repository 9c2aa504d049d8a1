#pragma once
// Developer front for the kit settings: `gamingclub settings <sub-command> ...`.
#include <ostream>
#include <string>
#include <vector>

namespace PelkoLabs::Tobok::Settings {

// args are the words after "settings". Exit codes: 0 done, 1 the check or operation failed (the
// reason on err), 2 bad usage (a usage line on err).
//   check                         release pre-check of the current platform and stage
//   show                          the settings as loaded (signature masked)
//   reset                         reset the four store records and the Apple id, in the asset
//   copy-google                   copy the Google record to the current platform's, in the asset
//   set-players N                 set the number of player characters, in the asset
//   validate-signature [SIGNATURE]  check a signature, by default the asset's own
int RunSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace PelkoLabs::Tobok::Settings
