#include "content/club/ClubDayConfig.h"

#include <string>

#include "content/TunablesFile.h"
#include "content/club/ClubConfig.h"
#include "engine/core/ValueCheck.h"

namespace content {

namespace {

constexpr int kDaySeconds = 24 * 3600;

// Whole seconds, x inclusive and y exclusive: at least one value to draw from.
void CheckSeconds(engine::ValueCheck& check, SecondsRange& range, SecondsRange fallback, const std::string& key) {
  const bool ok = check.Range(range.x, 0, kDaySeconds, fallback.x, key + ".x") &
                  check.Range(range.y, 1, kDaySeconds, fallback.y, key + ".y");
  if (ok && range.y <= range.x) {
    check.Refuse(key, "must have y above x, got " + std::to_string(range.x) + " and " + std::to_string(range.y) +
                          "; using " + std::to_string(fallback.x) + " and " + std::to_string(fallback.y));
    range = fallback;
  }
}

}  // namespace

ClubDayConfig ClubDayConfig::Load() {
  // The file is shared with the scene's other parts; their keys are ignored here.
  ClubDayConfig config = LoadTunables<ClubDayConfig>(ClubConfig::kFileName, "Club configuration");
  config.CheckRanges();
  return config;
}

int ClubDayConfig::CheckRanges() {
  const ClubDayConfig defaults;
  engine::ValueCheck check(ClubConfig::kFileName);
  // A shift of no length would end at once and let closing the club win the day on its first frame.
  check.Range(shift.timeInMinutes, 1, kLongestShiftMinutes, defaults.shift.timeInMinutes, "shift.timeInMinutes");
  CheckSeconds(check, customers.machineUsageTimeMinMax, defaults.customers.machineUsageTimeMinMax,
               "customers.machineUsageTimeMinMax");
  CheckSeconds(check, customers.waitTimeMinMax, defaults.customers.waitTimeMinMax, "customers.waitTimeMinMax");
  check.Range(customers.walkSpeed, 0.1f, 50.0f, defaults.customers.walkSpeed, "customers.walkSpeed");
  check.Range(customers.stoppingDistance, 0.0f, 10.0f, defaults.customers.stoppingDistance,
              "customers.stoppingDistance");
  check.Range(maintenance.lifeTime, 1, kDaySeconds, defaults.maintenance.lifeTime, "maintenance.lifeTime");
  check.Range(maintenance.repairTime, 0, kDaySeconds, defaults.maintenance.repairTime, "maintenance.repairTime");
  check.Range(maintenance.dirtAlpha, 0.0f, 1.0f, defaults.maintenance.dirtAlpha, "maintenance.dirtAlpha");
  for (std::size_t i = 0; i < maintenance.options.size(); ++i)
    check.Range(maintenance.options[i].price, 0, 1'000'000'000, MaintenanceOptionConfig{}.price,
                "maintenance.options[" + std::to_string(i) + "].price");
  return check.refused();
}

}  // namespace content
