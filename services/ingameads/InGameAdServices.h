#pragma once
// The in-game ad service of the run: the simulated one (made on first use), or a double a test
// installs.
#include <memory>

#include "services/ingameads/InGameAdService.h"

namespace services {

class InGameAdServices {
 public:
  static InGameAdService& Service();
  // The one in use, or null when none has been made yet.
  static InGameAdService* Current();
  static void Install(std::shared_ptr<InGameAdService> service);
  static void Reset();
};

}  // namespace services
