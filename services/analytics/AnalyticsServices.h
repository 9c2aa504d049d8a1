#pragma once
// The analytics service of the run: the simulated one (made on first use, writing into the data
// folder), or a double a test installs.
#include <memory>

#include "services/analytics/AnalyticsService.h"

namespace services {

class AnalyticsServices {
 public:
  static AnalyticsService& Analytics();
  static void Install(std::shared_ptr<AnalyticsService> analytics);
  // Drops the service; the next use makes a simulated one again.
  static void Reset();
};

}  // namespace services
