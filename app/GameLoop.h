#pragma once
#include <ostream>

#include "app/Options.h"

namespace app {

// Opens the first scene, in the window or headless, and runs frames until the time or frame limit,
// a quit request or, with autoplay, the end of the bot's day; the autoplay results go to `out` as one
// JSON line. Returns the program's exit code.
int RunGame(const Options& options, std::ostream& out);

}  // namespace app
