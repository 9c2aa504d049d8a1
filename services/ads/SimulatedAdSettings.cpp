/*
 * Forces each simulation setting into its range in place and names only the first one that
 * changed.
 */
#include "services/ads/SimulatedAdSettings.h"

#include <algorithm>
#include <cmath>

namespace services {
namespace {

void Keep(float& value, float lo, float hi, const char* name, std::string& complaint) {
  // Non-finite input, even positive infinity, becomes lo, since std::clamp would let NaN through.
  const float kept = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
  if (kept != value && complaint.empty()) complaint = std::string(name) + " is out of range";
  value = kept;
}

}  // namespace

std::string SimulatedAdSettings::Clamp() {
  std::string complaint;
  Keep(fillRate, 0.0f, 1.0f, "fill rate", complaint);
  Keep(failureRate, 0.0f, 1.0f, "failure rate", complaint);
  Keep(minLatency, 0.0f, 60.0f, "latency", complaint);
  // Uses the minLatency just clamped as the lower bound: min 3 and max 2.5 give max 3, with a
  // complaint.
  Keep(maxLatency, minLatency, 60.0f, "latency", complaint);
  Keep(rewardedSeconds, 0.0f, 60.0f, "rewarded video length", complaint);
  return complaint;
}

}  // namespace services
