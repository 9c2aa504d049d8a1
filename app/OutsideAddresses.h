#pragma once
#include "app/Options.h"

namespace app {

// Applies what the command line says about the outside world to the run's context: where the
// outside addresses point (--server, --offline; headless runs are offline unless given a server)
// whether the kit's and the mediation layer's log channels are forced on (--verbose), and the banner's
// edge as the product server would set it (--banner-position, for checking a screen's layout).
void ApplyOutsideAddresses(const Options& options);

}  // namespace app
