#pragma once
#include "app/Options.h"

namespace app {

// Opens the first scene and runs frames until the time limit or a quit request. Returns the
// program's exit code.
int RunGame(const Options& options);

}  // namespace app
